#pragma once

// The paraphrasing card's road for the end-to-end fixtures: the card content, state and
// controller, the account controller's stand-in and the real paraphrasing controller, each in
// its slot. Built after the fixture's desktop, clock and checker.

#include "Orthova_for_Desktop/Paraphrasing/DesktopParaphrasingController.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/ProposalCard/Card/SlotCardNeighbours.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>
#include <optional>

struct ParaphrasingCardServices {
    // The paraphrasing card the window shows now.
    Orthova::ParaphrasingCardView *shownCard() const {
        return cardController->window().findChild<Orthova::ParaphrasingCardView *>();
    }

    std::shared_ptr<Orthova::ProposalCardContent> content = std::make_shared<Orthova::ProposalCardContent>();
    Platform::ScopedService<Orthova::ProposalCardContent> installedContent{Orthova::ProposalCardContent::slot(),
                                                                           content};
    std::shared_ptr<Orthova::AccountController> accountController = Orthova::AccountController::makeStandIn();
    Platform::ScopedService<Orthova::AccountController> installedAccountController{Orthova::AccountController::slot(),
                                                                                   accountController};
    std::shared_ptr<Orthova::DesktopProposalCardState> cardState =
        std::make_shared<Orthova::DesktopProposalCardState>(Orthova::Checker::shared());
    Platform::ScopedService<Orthova::ProposalCardState> installedCardState{Orthova::ProposalCardState::slot(),
                                                                           cardState};
    std::shared_ptr<Orthova::DesktopProposalCardController> cardController =
        std::make_shared<Orthova::DesktopProposalCardController>(cardNeighboursOverSlots(cardState));
    Platform::ScopedService<Orthova::ProposalCardController> installedCardController{
        Orthova::ProposalCardController::slot(), cardController};
    std::shared_ptr<Orthova::DesktopParaphrasingController> paraphrasing = makeParaphrasing();
    std::optional<Platform::ScopedService<Orthova::ParaphrasingController>> installedParaphrasing{
        std::in_place, Orthova::ParaphrasingController::slot(), paraphrasing};

    // The controller over the slots as they are now: a fixture that installs a neighbour later
    // makes it again.
    std::shared_ptr<Orthova::DesktopParaphrasingController> makeParaphrasing() const {
        return std::make_shared<Orthova::DesktopParaphrasingController>(
            Orthova::DesktopParaphrasingController::Neighbours{.monitor = Orthova::AXMonitor::shared(),
                                                               .checker = Orthova::Checker::shared(),
                                                               .tasks = Orthova::CheckerTasks::shared(),
                                                               .detector = Orthova::LanguageDetector::shared(),
                                                               .cardState = cardState,
                                                               .card = cardController});
    }
    void remakeParaphrasing() {
        installedParaphrasing.reset();
        paraphrasing = makeParaphrasing();
        installedParaphrasing.emplace(Orthova::ParaphrasingController::slot(), paraphrasing);
    }
};
