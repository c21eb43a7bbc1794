#pragma once

#include "Orthova_for_Desktop/TextAccess/ReplacerError.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Services/ServiceSlot.h"

#include <QString>

#include <memory>

namespace Orthova {

// How a replacement reaches the selection of the application in front, once a writer has
// selected the range through accessibility in the element: typed, pasted through the
// clipboard, or written through accessibility. The writers end through the installed one.
// Main actor.
class TextWriter : public Platform::SharedService<TextWriter> {
public:
    virtual ~TextWriter() = default;

    // Synthesized key events: Delete for an empty replacement, typing below
    // pasteFromCharacters characters, else pasting as plain text.
    static std::shared_ptr<TextWriter> makeStandIn();

    // Writes over the element's selection in the way the replacement's length asks for.
    virtual ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement) = 0;
    // Pastes the text as plain text over the element's selection.
    virtual ReplacementResult pasteOverSelection(const Platform::AXUIElement &element, const QString &text) = 0;
};

}  // namespace Orthova
