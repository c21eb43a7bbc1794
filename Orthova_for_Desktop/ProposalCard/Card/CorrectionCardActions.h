#pragma once

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardModel.h"

#include <QString>

#include <memory>

namespace Orthova {

class AXMonitor;
class CorrectionActionButton;
class CorrectionHelper;
class CorrectionProposal;
class EditorAssistantController;
class ProposalCardController;

// What the correction cards' rows act on: the helper that writes and ignores, the card they
// hide, the assistant "more" opens, the monitor whose focus each recorded action names.
struct CorrectionCardNeighbours {
    std::shared_ptr<CorrectionHelper> helper;
    std::shared_ptr<ProposalCardController> card;
    std::shared_ptr<EditorAssistantController> assistant;
    std::shared_ptr<AXMonitor> monitor;
};

// What the correction cards' rows do. Hiding the card replaces its content, so its view is
// gone before a started task ends: the tasks hold copies of what they need, never a view.
// Each hides the card first and records its "card_interaction" last, except "more". Main actor.
class CorrectionCardActions {
public:
    explicit CorrectionCardActions(CorrectionCardNeighbours neighbours) : m_neighbours(std::move(neighbours)) {}

    // Hides, writes the replacement over the proposal's text, then records "accepted" whatever
    // the write's outcome (the user's choice is what is recorded). Starts a task.
    void accept(CorrectionProposal proposal, QString replacement) const;
    void ignoreRule(const CorrectionProposal &proposal) const;
    // The flagged text goes into the dictionary; a signed-out user is asked to sign in.
    void addToDictionary(const CorrectionProposal &proposal) const;
    // Switches the recommendations off and starts a recheck of the focused field without
    // waiting for it.
    void disableRecommendations(const CorrectionProposal &proposal) const;
    // Opens the editor assistant from the card, which stays open. Starts a task; records nothing.
    void showMoreInAssistant() const;

    // The row for the action on the proposal: its label, icon and the action above. The row
    // keeps the actions alive.
    static CorrectionActionButton *makeActionButton(const std::shared_ptr<const CorrectionCardActions> &actions,
                                                    CorrectionAction action, const CorrectionProposal &proposal,
                                                    const QString &iconTintName);

private:
    void hideCard() const;

    CorrectionCardNeighbours m_neighbours;
};

}  // namespace Orthova
