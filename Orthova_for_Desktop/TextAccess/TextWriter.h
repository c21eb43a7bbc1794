#pragma once

#include "Orthova_for_Desktop/TextAccess/ReplacerError.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace Orthova {

class KeyInputManager;

// Replacements of at least this many characters are pasted rather than typed.
inline constexpr qsizetype pasteFromCharacters = 141;

// How a replacement reaches the selection of the application in front, once a writer has
// selected the range through accessibility in the element: typed, pasted through the
// clipboard, or written through accessibility. Each field writer ends through the one it was
// built with. Main actor.
class TextWriter {
public:
    virtual ~TextWriter() = default;

    // Synthesized key events through keys: Delete for an empty replacement, typing below
    // pasteFromCharacters characters, else pasting as plain text.
    static std::shared_ptr<TextWriter> makeKeyEventWriter(std::shared_ptr<KeyInputManager> keys);

    // Writes over the element's selection in the way the replacement's length asks for.
    virtual ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement) = 0;
    // Pastes the text as plain text over the element's selection.
    virtual ReplacementResult pasteOverSelection(const Platform::AXUIElement &element, const QString &text) = 0;
    // After a write that failed with keysAsked: whether the keys were granted, once the user
    // answered (the write may then be tried again).
    virtual QCoro::Task<bool> keysAnswered() { co_return false; }
};

}  // namespace Orthova
