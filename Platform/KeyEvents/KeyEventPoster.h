#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

// Virtual key codes of the synthesized keys, as callers name them; each back end maps them to
// its own key symbols.
namespace KeyCode {
inline constexpr uint16_t z = 6;
inline constexpr uint16_t c = 8;
inline constexpr uint16_t v = 9;
inline constexpr uint16_t w = 13;
inline constexpr uint16_t space = 49;  // carries typed text
inline constexpr uint16_t deleteBackward = 51;
inline constexpr uint16_t pageUp = 116;
inline constexpr uint16_t leftArrow = 123;
inline constexpr uint16_t rightArrow = 124;
}  // namespace KeyCode

// Modifier flags of a key event (Command is Control on this desktop).
namespace KeyEventFlag {
inline constexpr uint64_t command = 0x100000;
inline constexpr uint64_t shift = 0x20000;
}  // namespace KeyEventFlag

enum class KeyEventType : int {
    keyDown = 10,
    keyUp = 11
};

// One synthesized keyboard event; the caller sets its flags, type and text before each post.
struct KeyEvent {
    uint16_t keyCode = 0;
    KeyEventType type = KeyEventType::keyDown;
    uint64_t flags = 0;
    // Text the event types instead of the key's own character; empty for the key itself.
    QString unicodeString;
    // Made with an event source of its own (private state), so held modifiers do not leak in.
    bool hasPrivateSource = false;

    friend bool operator==(const KeyEvent &, const KeyEvent &) = default;
};

// Synthesizes key strokes for the application in front. One poster serves the process, chosen
// with the accessibility backend. Main thread.
class KeyEventPoster : public SharedService<KeyEventPoster> {
public:
    virtual ~KeyEventPoster() = default;

    // A desktop that makes no events, until the composition root installs a poster.
    static std::shared_ptr<KeyEventPoster> makeStandIn();

    // A key-down or key-up event for the key code, without flags or text; nothing when the
    // desktop cannot make one.
    virtual std::optional<KeyEvent> createKeyboardEvent(uint16_t keyCode, KeyEventType type, bool privateSource) = 0;
    // Sends the event at the input-device level, to whatever has the keyboard focus.
    virtual void post(const KeyEvent &event) = 0;
    // Moves the pointer to the global position (top-left origin), so that the window under it
    // sees the pointer again after a write into it.
    virtual void postMouseMoved(QPoint globalPosition) = 0;
};

}  // namespace Platform
