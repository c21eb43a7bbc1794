#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Installs the real desktop: the AT-SPI accessibility back end and the X11 workspace. Why it
// could not, or nothing. Main thread, after the QGuiApplication, on Qt's GLib event loop.
std::optional<QString> installAtSpiDesktop();

}  // namespace Platform
