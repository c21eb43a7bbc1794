#pragma once

#include "Platform/Screens/ScreenSource.h"

#include <optional>

class QScreen;

namespace Platform {

// The first screen of ScreenSource's list whose geometry holds the global input source's mouse
// location; nothing when none does. Main thread.
std::optional<ScreenDescription> screenDescriptionWithMouse();
// Its Qt screen; null when no screen holds the mouse or the screen is simulated.
QScreen *screenWithMouse();

}  // namespace Platform
