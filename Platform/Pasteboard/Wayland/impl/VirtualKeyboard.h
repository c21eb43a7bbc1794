#pragma once

#include "Platform/Pasteboard/Wayland/PasteKeys.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

struct xkb_context;
struct xkb_keymap;
struct zwp_virtual_keyboard_v1;

namespace Platform {

class WaylandConnection;

// A keyboard of ours on the compositor's seat (zwp_virtual_keyboard_v1), with the seat's own
// keyboard map where it has one (so XWayland's map, which follows the last keyboard used,
// stays what the user types with), else the default map. Its keys go to the window that has
// the keyboard focus. Main thread.
class VirtualKeyboard final : public PasteKeys {
public:
    // Nothing where the compositor offers no virtual keyboards or no map can be had.
    static std::unique_ptr<VirtualKeyboard> create(WaylandConnection &connection);
    ~VirtualKeyboard() override;
    VirtualKeyboard(const VirtualKeyboard &) = delete;
    VirtualKeyboard &operator=(const VirtualKeyboard &) = delete;

    // False where the map has no such key.
    bool pressWithControl(uint32_t keysym) override;

private:
    VirtualKeyboard(WaylandConnection &connection, zwp_virtual_keyboard_v1 *keyboard, xkb_context *context,
                    xkb_keymap *keymap);
    void key(uint32_t keycode, bool pressed);

    WaylandConnection &m_connection;
    zwp_virtual_keyboard_v1 *m_keyboard;
    xkb_context *m_context;
    xkb_keymap *m_keymap;
    uint32_t m_time = 0;
};

}  // namespace Platform
