#pragma once

#include "Platform/Errors/Result.h"

namespace Platform {

// Installs the real desktop: the AT-SPI accessibility back end and the X11 workspace, or says
// why it could not. Main thread, after the QGuiApplication, on Qt's GLib event loop.
Result<void> installAtSpiDesktop();

}  // namespace Platform
