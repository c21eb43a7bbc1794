#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace Platform {

// The virtual key code callers compare, of a key's level-0 keysym; 0xFFFF for keys without one.
uint16_t virtualKeyCode(xkb_keysym_t keysym);
// The keysym a synthesized key of that virtual code presses; XKB_KEY_NoSymbol for unknown codes.
xkb_keysym_t keysymOfVirtualKey(uint16_t keyCode);

}  // namespace Platform
