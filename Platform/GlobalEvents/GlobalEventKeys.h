#pragma once

#include "Platform/GlobalEvents/GlobalEvent.h"

#include <QKeyCombination>

#include <optional>

namespace Platform {

// The combination a key event's key and modifiers make, in Qt's words; nothing for a key of no
// virtual key code here (function keys, say). Control, Shift and Alt only: the events carry no
// other modifier.
std::optional<QKeyCombination> keyCombinationOf(const GlobalEvent &event);

}  // namespace Platform
