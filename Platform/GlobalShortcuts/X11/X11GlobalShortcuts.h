#pragma once

#include "Platform/GlobalShortcuts/GlobalShortcutGrabs.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

// Passive key grabs on the root window, through Qt's own connection to the X server and a
// native event filter: each combination once per lock-key state (Num Lock, Caps Lock) on every
// key that types its symbol in the current keyboard map, grabbed again when the map changes.
// Under XWayland only X11 windows pass their keys through here. Main thread.
class X11GlobalShortcuts final : public GlobalShortcutGrabs, private QAbstractNativeEventFilter {
public:
    // Null unless Qt draws on an X display with XKB. onXWayland: the display is XWayland's.
    static std::shared_ptr<X11GlobalShortcuts> create(bool onXWayland = false);
    ~X11GlobalShortcuts() override;

    bool grab(QKeyCombination combination) override;
    void release(QKeyCombination combination) override;
    bool hearsXWaylandWindowsOnly() const override { return m_onXWayland; }

private:
    // The server's modifier bits of the keys that matter here.
    struct ModifierBits {
        uint16_t alt = XCB_MOD_MASK_1;
        uint16_t super = XCB_MOD_MASK_4;
        uint16_t numLock = XCB_MOD_MASK_2;
    };
    struct Grab {
        QKeyCombination combination;
        std::vector<xcb_keycode_t> keycodes;
        uint16_t modifiers = 0;
    };

    X11GlobalShortcuts(xcb_connection_t *connection, xcb_window_t root, int32_t deviceId, uint8_t xkbEvent);
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void loadKeyboardMap();
    // The keys and server modifiers of the combination in the current keyboard map.
    Grab placed(QKeyCombination combination) const;
    // Grabs on the server; false (and nothing left grabbed) when any is refused.
    bool grabOnServer(const Grab &grab);
    void regrabForKeyboardMap();
    void releaseOnServer(const Grab &grab);
    std::vector<uint16_t> lockVariants() const;
    std::vector<xcb_keycode_t> keycodesOf(xkb_keysym_t keysym) const;
    const Grab *grabFor(xcb_keycode_t keycode, uint16_t state) const;

    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    int32_t m_deviceId;
    uint8_t m_xkbEvent;
    bool m_onXWayland = false;
    xkb_context *m_context = nullptr;
    xkb_keymap *m_keymap = nullptr;
    ModifierBits m_bits;
    QList<Grab> m_grabs;
    // The combination whose key is down, by keycode: its release fires it.
    QHash<xcb_keycode_t, QKeyCombination> m_pressed;
};

}  // namespace Platform
