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
    void writeOverSelection(const QString &replacement) override {
        if (replacement.isEmpty())
            pressKey(Platform::KeyCode::deleteBackward);
        else if (characterCount(replacement) < pasteFromCharacters)
            KeyInputManager::shared()->insertWithKeyEvent(replacement);
        else
            pasteOverSelection(replacement);
    }

    void pasteOverSelection(const QString &text) override {
        KeyInputManager::shared()->insertWithPasteboard(text, QStringLiteral("text/plain"));
    }
};
}  // namespace

std::shared_ptr<TextWriter> TextWriter::makeStandIn() { return std::make_shared<KeyEventTextWriter>(); }

void writeOverSelection(const QString &replacement) { TextWriter::shared()->writeOverSelection(replacement); }

void pasteOverSelection(const QString &text) { TextWriter::shared()->pasteOverSelection(text); }

}  // namespace Orthova
