#pragma once

namespace Orthova {

// Tells the user what a Wayland session gets: underlines in the applications that run through
// XWayland only, drawn over their windows only. A log line and a desktop notice; the
// composition root shows it once per run. Main actor.
void showWaylandSessionNotice();

}  // namespace Orthova
