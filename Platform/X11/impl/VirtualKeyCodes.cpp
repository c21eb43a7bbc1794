#include "Platform/X11/impl/VirtualKeyCodes.h"

#include "Platform/KeyEvents/VirtualKeys.h"

#include <array>
#include <utility>

namespace Platform {

namespace {
constexpr uint16_t noKey = 0xFFFF;

// The named keys' keysyms; a letter's or digit's keysym is its character, as its Qt key is (the
// lower-case letter at level 0). The keypad's Enter is Return.
constexpr std::array<std::pair<xkb_keysym_t, Qt::Key>, 13> namedKeys{{
    {XKB_KEY_Escape, Qt::Key_Escape},
    {XKB_KEY_Return, Qt::Key_Return},
    {XKB_KEY_KP_Enter, Qt::Key_Return},
    {XKB_KEY_BackSpace, Qt::Key_Backspace},
    {XKB_KEY_Left, Qt::Key_Left},
    {XKB_KEY_Right, Qt::Key_Right},
    {XKB_KEY_Down, Qt::Key_Down},
    {XKB_KEY_Up, Qt::Key_Up},
    {XKB_KEY_Tab, Qt::Key_Tab},
    {XKB_KEY_space, Qt::Key_Space},
    {XKB_KEY_Prior, Qt::Key_PageUp},
    {XKB_KEY_Next, Qt::Key_PageDown},
    {XKB_KEY_Delete, Qt::Key_Delete},
}};

std::optional<Qt::Key> keyOfKeysym(xkb_keysym_t keysym) {
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z)
        return Qt::Key(Qt::Key_A + (keysym - XKB_KEY_a));
    if (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z)
        return Qt::Key(Qt::Key_A + (keysym - XKB_KEY_A));
    if (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9)
        return Qt::Key(Qt::Key_0 + (keysym - XKB_KEY_0));
    for (const auto &[symbol, key] : namedKeys)
        if (symbol == keysym)
            return key;
    return std::nullopt;
}

xkb_keysym_t keysymOfKey(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XKB_KEY_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XKB_KEY_0 + (key - Qt::Key_0);
    for (const auto &[symbol, each] : namedKeys)
        if (each == key)
            return symbol;
    return XKB_KEY_NoSymbol;
}
}  // namespace

uint16_t virtualKeyCode(xkb_keysym_t keysym) {
    const std::optional<Qt::Key> key = keyOfKeysym(keysym);
    return key ? virtualCodeOfKey(*key).value_or(noKey) : noKey;
}

xkb_keysym_t keysymOfVirtualKey(uint16_t keyCode) {
    const std::optional<Qt::Key> key = keyOfVirtualCode(keyCode);
    return key ? keysymOfKey(*key) : XKB_KEY_NoSymbol;
}

}  // namespace Platform
