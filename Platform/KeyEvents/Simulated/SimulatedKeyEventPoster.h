#pragma once

#include "Platform/KeyEvents/KeyEventPoster.h"

#include <QSet>

#include <memory>
#include <vector>

namespace Platform {

class SimulatedDesktop;

// Posts key events to a simulated desktop and keeps every event it posted. Key-downs act on
// the focused element of the frontmost application: text replaces the selection, Delete,
// arrows and Shift+arrows edit and select, Command+C copies the selection to the general
// pasteboard as plain text, Command+V types the general pasteboard's plain text; Page Up and key-ups are only recorded.
// Main thread.
class SimulatedKeyEventPoster final : public KeyEventPoster {
public:
    explicit SimulatedKeyEventPoster(std::shared_ptr<SimulatedDesktop> desktop);

    std::optional<KeyEvent> createKeyboardEvent(uint16_t keyCode, KeyEventType type, bool privateSource) override;
    void post(const KeyEvent &event) override;
    void postMouseMoved(QPoint globalPosition) override { m_pointerMoves.push_back(globalPosition); }

    // Every event posted, in order.
    const std::vector<KeyEvent> &posted() const { return m_posted; }
    void clearPosted() { m_posted.clear(); }
    // Every pointer move posted, in order.
    const std::vector<QPoint> &pointerMoves() const { return m_pointerMoves; }
    // From now on no event can be made for this key code (a desktop refusing it).
    void refuseKey(uint16_t keyCode) { m_refused.insert(keyCode); }

private:
    void apply(const KeyEvent &event);

    std::shared_ptr<SimulatedDesktop> m_desktop;
    std::vector<KeyEvent> m_posted;
    std::vector<QPoint> m_pointerMoves;
    QSet<uint16_t> m_refused;
};

}  // namespace Platform
