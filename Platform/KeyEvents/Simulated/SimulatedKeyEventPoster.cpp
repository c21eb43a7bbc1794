#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"

#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Pasteboard/Pasteboard.h"

namespace Platform {

SimulatedKeyEventPoster::SimulatedKeyEventPoster(std::shared_ptr<SimulatedDesktop> desktop)
    : m_desktop(std::move(desktop)) {}

std::optional<KeyEvent> SimulatedKeyEventPoster::createKeyboardEvent(uint16_t keyCode, KeyEventType type,
                                                                     bool privateSource) {
    if (m_refused.contains(keyCode))
        return std::nullopt;
    return KeyEvent{
        .keyCode = keyCode, .type = type, .flags = 0, .unicodeString = {}, .hasPrivateSource = privateSource};
}

void SimulatedKeyEventPoster::post(const KeyEvent &event) {
    m_posted.push_back(event);
    if (event.type == KeyEventType::keyDown)
        apply(event);
}

void SimulatedKeyEventPoster::apply(const KeyEvent &event) {
    if (!event.unicodeString.isEmpty()) {
        m_desktop->typeText(event.unicodeString);
        return;
    }
    const bool shift = event.flags & KeyEventFlag::shift;
    switch (event.keyCode) {
    case KeyCode::deleteBackward:
        m_desktop->deleteBackward();
        break;
    case KeyCode::leftArrow:
    case KeyCode::rightArrow:
        m_desktop->pressArrow(event.keyCode == KeyCode::rightArrow, shift);
        break;
    case KeyCode::c:
        // A host copies only a selection: without one the pasteboard stays as it was.
        if (event.flags & KeyEventFlag::command) {
            if (const std::optional<QString> selected = m_desktop->focusedSelectedText())
                Pasteboard::general().setString(*selected);
        }
        break;
    case KeyCode::v:
        if (event.flags & KeyEventFlag::command) {
            for (const PasteboardItem &item : Pasteboard::general().copiedItems()) {
                for (const auto &[type, bytes] : item.dataByType) {
                    if (type == u"text/plain") {
                        m_desktop->typeText(QString::fromUtf8(bytes));
                        return;
                    }
                }
            }
        }
        break;
    default:
        break;
    }
}

}  // namespace Platform
