#pragma once

namespace Orthova {

// Tells the user what a Wayland session gets: underlines in the applications that run through
// XWayland only, and, where the compositor keeps clicks from passing the program's overlays to
// native windows (overlaysPassClicksToNativeWindows false), drawn over those applications'
// windows only. A log line and a desktop notice; the composition root shows it once per run.
// Main actor.
void showWaylandSessionNotice(bool overlaysPassClicksToNativeWindows);

}  // namespace Orthova
