#pragma once

// For tests of the helper's callers, which install their fakes in the slots: a helper's
// neighbours as the slots hold them now, so build it after the fakes are in.

#include "Orthova_for_Desktop/Services/AXMonitor.h"
#include "Orthova_for_Desktop/Services/AccountController.h"
#include "Orthova_for_Desktop/Services/Alerts.h"
#include "Orthova_for_Desktop/Services/Checker.h"
#include "Orthova_for_Desktop/Services/CheckerTasks.h"
#include "Orthova_for_Desktop/Services/KeyInputManager.h"
#include "Orthova_for_Desktop/Services/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Services/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Services/ProposalCardController.h"
#include "Orthova_for_Desktop/Services/ProposalCardState.h"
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
