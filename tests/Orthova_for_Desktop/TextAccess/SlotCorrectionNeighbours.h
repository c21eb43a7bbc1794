#pragma once

// For tests of the helper's callers, which install their fakes in the slots: a helper's
// neighbours as the slots hold them now, so build it after the fakes are in.

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"

#include <memory>

inline std::shared_ptr<Orthova::CorrectionHelper> makeHelperOverSlots(
    std::shared_ptr<Orthova::TextReplacer> electronTextReplacer,
    std::shared_ptr<Orthova::TextReplacer> axTextReplacer) {
    using namespace Orthova;
    return std::make_shared<CorrectionHelper>(CorrectionHelper::Neighbours{
        .electronTextReplacer = std::move(electronTextReplacer),
        .axTextReplacer = std::move(axTextReplacer),
        .monitor = AXMonitor::shared(),
        .checker = Checker::shared(),
        .tasks = CheckerTasks::shared(),
        .cardState = ProposalCardState::shared(),
        .card = ProposalCardController::shared(),
        .keys = KeyInputManager::shared(),
        .navigation = MatchNavigationHelper::shared(),
        .textFields = OVCoreTextFields::shared(),
        .account = AccountController::shared(),
        .alerts = Alerts::shared(),
    });
}
