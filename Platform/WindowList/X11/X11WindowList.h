#pragma once

#include "Platform/WindowList/WindowListSource.h"

#include <memory>

namespace Platform {

// The windows the X11 window manager lists (EWMH), over Qt's connection to the display:
// mapped, not hidden, on the current or every desktop, desktop windows left out; frames include
// the manager's decorations. Without an X display (offscreen, Wayland) the list is empty.
std::shared_ptr<WindowListSource> makeX11WindowList();

}  // namespace Platform
