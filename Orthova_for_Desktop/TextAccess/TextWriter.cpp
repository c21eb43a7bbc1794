#include "Orthova_for_Desktop/TextAccess/TextWriter.h"

#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/Characters.h"
#include "Orthova_for_Desktop/TextAccess/KeyPress.h"
#include "Platform/KeyEvents/KeyEventPoster.h"

#include <utility>

namespace Orthova {

namespace {
class KeyEventTextWriter final : public TextWriter {
public:
    explicit KeyEventTextWriter(std::shared_ptr<KeyInputManager> keys) : m_keys(std::move(keys)) {}

    ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement) override {
        if (replacement.isEmpty())
            pressKey(Platform::KeyCode::deleteBackward);
        else if (characterCount(replacement) < pasteFromCharacters)
            m_keys->insertWithKeyEvent(replacement);
        else
            return pasteOverSelection(element, replacement);
        return {};
    }

    ReplacementResult pasteOverSelection(const Platform::AXUIElement &, const QString &text) override {
        m_keys->insertWithPasteboard(text, QStringLiteral("text/plain"));
        return {};
    }

private:
    const std::shared_ptr<KeyInputManager> m_keys;
};
}  // namespace

std::shared_ptr<TextWriter> TextWriter::makeKeyEventWriter(std::shared_ptr<KeyInputManager> keys) {
    return std::make_shared<KeyEventTextWriter>(std::move(keys));
}

}  // namespace Orthova
