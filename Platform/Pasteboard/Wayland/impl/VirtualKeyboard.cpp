#include "Platform/Pasteboard/Wayland/impl/VirtualKeyboard.h"

#include "Platform/Wayland/WaylandConnection.h"

#include <virtual-keyboard-unstable-v1-client-protocol.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace Platform {

namespace {
// The key whose first level in the first layout gives the symbol.
std::optional<xkb_keycode_t> keycodeOf(xkb_keymap *keymap, xkb_keysym_t keysym) {
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
        const xkb_keysym_t *symbols = nullptr;
        const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &symbols);
        for (int index = 0; index < count; ++index) {
            if (symbols[index] == keysym)
                return code;
        }
    }
    return std::nullopt;
}

// The map's text in memory the compositor maps.
int keymapFile(const QByteArray &text) {
    const int fd = ::memfd_create("orthova-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::write(fd, text.constData(), std::size_t(text.size()) + 1) != ssize_t(text.size()) + 1) {
        ::close(fd);
        return -1;
    }
    return fd;
}
}  // namespace

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::create(WaylandConnection &connection) {
    if (!connection.virtualKeyboards() || !connection.seat())
        return nullptr;
    xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!context)
        return nullptr;
    xkb_keymap *keymap = nullptr;
    if (!connection.keymap().isEmpty())
        keymap = xkb_keymap_new_from_string(context, connection.keymap().constData(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                            XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap)
        keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
    char *text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    const int fd = text ? keymapFile(QByteArray(text)) : -1;
    const auto size = text ? uint32_t(std::strlen(text) + 1) : 0;
    std::free(text);
    if (fd < 0) {
        xkb_keymap_unref(keymap);
        xkb_context_unref(context);
        return nullptr;
    }
    zwp_virtual_keyboard_v1 *keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(connection.virtualKeyboards(), connection.seat());
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    ::close(fd);
    connection.flush();
    return std::unique_ptr<VirtualKeyboard>(new VirtualKeyboard(connection, keyboard, context, keymap));
}

VirtualKeyboard::VirtualKeyboard(WaylandConnection &connection, zwp_virtual_keyboard_v1 *keyboard, xkb_context *context,
                                 xkb_keymap *keymap)
    : m_connection(connection), m_keyboard(keyboard), m_context(context), m_keymap(keymap) {}

VirtualKeyboard::~VirtualKeyboard() {
    zwp_virtual_keyboard_v1_destroy(m_keyboard);
    m_connection.flush();
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

void VirtualKeyboard::key(uint32_t keycode, bool pressed) {
    // The protocol speaks evdev codes, eight below xkb's.
    zwp_virtual_keyboard_v1_key(m_keyboard, m_time += 10, keycode - 8,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
}

bool VirtualKeyboard::pressWithControl(uint32_t keysym) {
    const std::optional<xkb_keycode_t> control = keycodeOf(m_keymap, XKB_KEY_Control_L);
    const std::optional<xkb_keycode_t> target = keycodeOf(m_keymap, keysym);
    const xkb_mod_index_t controlModifier = xkb_keymap_mod_get_index(m_keymap, XKB_MOD_NAME_CTRL);
    if (!control || !target || controlModifier == XKB_MOD_INVALID)
        return false;
    key(*control, true);
    zwp_virtual_keyboard_v1_modifiers(m_keyboard, 1u << controlModifier, 0, 0, 0);
    key(*target, true);
    key(*target, false);
    key(*control, false);
    zwp_virtual_keyboard_v1_modifiers(m_keyboard, 0, 0, 0, 0);
    return m_connection.roundtrip();
}

}  // namespace Platform
