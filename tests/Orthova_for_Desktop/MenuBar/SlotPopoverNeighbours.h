#pragma once

// For tests that install the popover's neighbours in the slots: the neighbours as the slots hold
// them now, so make the popover after the fakes are in.

#include "Orthova_for_Desktop/MenuBar/MenuBarPopopverView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"

inline Orthova::MenuBarPopopverView::Neighbours popoverNeighboursOverSlots() {
    using namespace Orthova;
    return {.checker = Checker::shared(),
            .monitor = AXMonitor::shared(),
            .account = AccountController::shared(),
            .updates = UpdateController::shared(),
            .menuBar = MenuBarExtraController::shared().get()};
}
