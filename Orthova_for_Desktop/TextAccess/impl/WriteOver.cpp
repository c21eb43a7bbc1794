#include "Orthova_for_Desktop/TextAccess/impl/WriteOver.h"

#include "Orthova_for_Desktop/Services/KeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/Characters.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Orthova_for_Desktop/TextAccess/TextWriter.h"
#include "Platform/KeyEvents/KeyEventPoster.h"

namespace Orthova {

namespace {
class KeyEventTextWriter final : public TextWriter {
public:
    ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement) override {
        if (replacement.isEmpty())
            pressKey(Platform::KeyCode::deleteBackward);
        else if (characterCount(replacement) < pasteFromCharacters)
            KeyInputManager::shared()->insertWithKeyEvent(replacement);
        else
            return pasteOverSelection(element, replacement);
        return {};
    }

    ReplacementResult pasteOverSelection(const Platform::AXUIElement &, const QString &text) override {
        KeyInputManager::shared()->insertWithPasteboard(text, QStringLiteral("text/plain"));
        return {};
    }
};
}  // namespace

std::shared_ptr<TextWriter> TextWriter::makeStandIn() { return std::make_shared<KeyEventTextWriter>(); }

ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement) {
    return TextWriter::shared()->writeOverSelection(element, replacement);
}

ReplacementResult pasteOverSelection(const Platform::AXUIElement &element, const QString &text) {
    return TextWriter::shared()->pasteOverSelection(element, text);
}

}  // namespace Orthova
