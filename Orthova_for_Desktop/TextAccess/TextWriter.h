#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QString>

#include <memory>

namespace Orthova {

// How a replacement reaches the selection of the application in front, once a writer has
// selected the range through accessibility: typed, or pasted through the clipboard. The
// writers end through the installed one. Main actor.
class TextWriter : public Platform::SharedService<TextWriter> {
public:
    virtual ~TextWriter() = default;

    // Synthesized key events: Delete for an empty replacement, typing below
    // pasteFromCharacters characters, else pasting as plain text.
    static std::shared_ptr<TextWriter> makeStandIn();

    // Writes over the selection in the way the replacement's length asks for.
    virtual void writeOverSelection(const QString &replacement) = 0;
    // Pastes the text as plain text over the selection.
    virtual void pasteOverSelection(const QString &text) = 0;
};

}  // namespace Orthova
