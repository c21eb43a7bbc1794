#pragma once

namespace Orthova {

// Tells the user what a Wayland session gets: underlines in the applications that run through
// XWayland only, drawn over their windows only. A log line and a desktop notice; the
// composition root shows it once per run. Main actor.
void showWaylandSessionNotice();

// Tells the user that the program installed and turned on its GNOME Shell extension, which
// works from the next login. Shown by the run that installed it.
void showShellExtensionNotice();

}  // namespace Orthova
