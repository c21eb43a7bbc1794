#pragma once

#include "Orthova_for_Desktop/TextAccess/ReplacerError.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

namespace Orthova {

// Replacements of at least this many characters are pasted rather than typed.
inline constexpr qsizetype pasteFromCharacters = 141;

// Writes over the current selection of the application in front, the way both writers end:
// Delete for an empty replacement, typing below pasteFromCharacters characters, else pasting
// as plain text, through the installed TextWriter. Main actor.
ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement);
// Pastes the text as plain text.
ReplacementResult pasteOverSelection(const Platform::AXUIElement &element, const QString &text);

}  // namespace Orthova
