#pragma once

// For tests that keep the card's neighbours in the slots: the card controller's neighbours as
// the slots hold them now, so build it after the fakes are in.

#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"

#include <memory>

inline Orthova::DesktopProposalCardController::Neighbours cardNeighboursOverSlots(
    std::shared_ptr<Orthova::ProposalCardState> state) {
    return {.state = std::move(state),
            .monitor = Orthova::AXMonitor::shared(),
            .checker = Orthova::Checker::shared(),
            .navigation = Orthova::MatchNavigationHelper::shared(),
            .userEvents = Orthova::UserEventHandler::shared()};
}
