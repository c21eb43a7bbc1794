#pragma once

#include "Platform/KeyEvents/KeyEventPoster.h"

#include "Platform/Tasks/TaskClock.h"

#include <QObject>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Platform {

// Types keys and text into whatever holds the X input focus, through XTEST on a connection of
// its own. Characters the keyboard map lacks go through scratch keys: unused keycodes mapped
// for the moment and put back 200 ms after the last typing and at exit. Main thread.
class X11KeyEventPoster final : public KeyEventPoster {
public:
    // Null without an X display, XTEST or XKB.
    static std::shared_ptr<X11KeyEventPoster> create();
    ~X11KeyEventPoster() override;

    std::optional<KeyEvent> createKeyboardEvent(uint16_t keyCode, KeyEventType type, bool privateSource) override;
    void post(const KeyEvent &event) override;
    void postMouseMoved(QPoint globalPosition) override;

    // Puts every scratch key back to the symbols it had before we borrowed it.
    void restoreScratchKeys();
    // Whether any scratch key holds a symbol of ours now.
    bool hasMappedScratchKeys() const;

private:
    struct ScratchKey {
        xcb_keycode_t keycode = 0;
        uint8_t originalWidth = 0;
        std::vector<xcb_keysym_t> original;
        xkb_keysym_t mapped = XKB_KEY_NoSymbol;
        std::chrono::steady_clock::time_point lastPress;
    };
    // Where a character is on the keyboard in the current state.
    struct KeyPlace {
        xcb_keycode_t keycode = 0;
        bool shifted = false;
    };
    struct ServerState {
        uint8_t depressed = 0;
        uint8_t locked = 0;
        uint8_t group = 0;
    };

    X11KeyEventPoster(xcb_connection_t *connection, int32_t deviceId);
    bool loadKeymap();
    void findScratchKeys();
    void readMapNotices();
    ServerState serverState();
    std::optional<xcb_keycode_t> levelZeroKey(xkb_keysym_t keysym) const;
    const std::unordered_map<xkb_keysym_t, KeyPlace> &placesFor(const ServerState &state);
    bool isScratch(xcb_keycode_t keycode) const;

    void cancelRestore();
    void typeText(const QString &text);
    bool waitForReleasedModifiers();
    void typeKeysym(xkb_keysym_t keysym, const std::unordered_map<xkb_keysym_t, KeyPlace> &places, bool capsLocked);
    void typeOnScratchKey(xkb_keysym_t keysym, bool capsLocked);
    void pressKey(const KeyEvent &event);
    void releaseKey(const KeyEvent &event);
    void fake(uint8_t type, xcb_keycode_t keycode);
    void sync();

    xcb_connection_t *m_connection;
    int32_t m_deviceId;
    xkb_context *m_context = nullptr;
    xkb_keymap *m_keymap = nullptr;
    bool m_keymapStale = false;
    std::optional<std::pair<uint8_t, uint8_t>> m_placesState;  // locked mods and group of m_places
    std::unordered_map<xkb_keysym_t, KeyPlace> m_places;
    std::vector<ScratchKey> m_scratch;
    std::vector<xcb_keycode_t> m_heldModifiers;  // pressed for the last key-down with flags
    // The scratch keys' return, on the task clock.
    QObject m_timerContext;
    std::shared_ptr<TaskClock> m_restoreClock;
    std::optional<TimerId> m_restoreTimer;
};

}  // namespace Platform
