#pragma once

#include "ScreenOverlay/ScreenConfigurationMonitor.h"

namespace Orthova {

// The current screens, the primary first, as the start-up sequence and the overlay read them.
// The screen overlay's monitor is the seam itself, so there is nothing to relay: tests install
// their own with ScopedService. Main actor.
using ScreenConfigurationMonitor = ScreenOverlay::ScreenConfigurationMonitor;

}  // namespace Orthova
