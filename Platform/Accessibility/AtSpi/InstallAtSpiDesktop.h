#pragma once

#include "Platform/Errors/Result.h"

namespace Platform {

// Installs the real desktop: the AT-SPI accessibility back end and the X11 workspace, or says
// why it could not. onXWayland: the display is XWayland's, on a Wayland session. Main thread,
// after the QGuiApplication, on Qt's GLib event loop.
Result<void> installAtSpiDesktop(bool onXWayland = false);

}  // namespace Platform
