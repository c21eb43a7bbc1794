#pragma once

#include "ScreenOverlay/SelectionMonitor.h"

namespace Orthova {

// Follows the selection in the focused element. The screen overlay's monitor is the seam
// itself, so there is nothing to relay: tests install their own with ScopedService. Main actor.
using SelectionMonitor = ScreenOverlay::SelectionMonitor;

}  // namespace Orthova
