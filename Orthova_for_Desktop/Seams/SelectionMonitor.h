#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "ScreenOverlay/SelectionMonitor.h"

#include <memory>

namespace Orthova {

// Follows the selection in the focused element. The screen overlay's monitor is the seam
// itself, so there is nothing to relay: tests install their own with ScopedService. Main actor.
using SelectionMonitor = ScreenOverlay::SelectionMonitor;

// The monitor's focused element and its changes, as the AX monitor publishes them; nothing once
// that monitor is gone.
SelectionMonitor::FocusProvider selectionFocusOf(std::weak_ptr<AXMonitor> monitor);

}  // namespace Orthova
