#pragma once

// For tests that install the cursor's neighbours in the slots: the neighbours as the slots hold
// them now, so make the cursor after the fakes are in.

#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"

inline Orthova::DesktopAICursor::Neighbours cursorNeighboursOverSlots() {
    using namespace Orthova;
    return {.monitor = AXMonitor::shared(),
            .checker = Checker::shared(),
            .userEvents = UserEventHandler::shared(),
            .toolbox = OverlayToolbox::shared(),
            .overlay = ScreenOverlaySetup::shared()};
}
