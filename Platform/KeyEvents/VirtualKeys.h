#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

namespace Platform {

// The keys that have a virtual key code (GlobalEvent::keyCode, KeyEvent::keyCode), in Qt's words:
// named keys, then letters and digits by their place on an ANSI keyboard.
std::optional<Qt::Key> keyOfVirtualCode(uint16_t code);
std::optional<uint16_t> virtualCodeOfKey(Qt::Key key);

}  // namespace Platform
