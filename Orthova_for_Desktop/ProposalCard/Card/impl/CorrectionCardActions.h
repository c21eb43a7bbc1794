#pragma once

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardModel.h"

#include <QString>

namespace Orthova {

class CorrectionActionButton;
class CorrectionProposal;

// What the correction cards' rows do. Hiding the card replaces its content, so its view is
// gone before a started task ends: the tasks hold copies of what they need, never a view.
// Each hides the card first and records its "card_interaction" last, except "more". Main actor.

// Hides, writes the replacement over the proposal's text, then records "accepted" whatever the
// write's outcome (the user's choice is what is recorded). Starts a task.
void acceptCorrection(CorrectionProposal proposal, QString replacement);
void ignoreCorrectionRule(const CorrectionProposal &proposal);
// The flagged text goes into the dictionary; a signed-out user is asked to sign in.
void addCorrectionToDictionary(const CorrectionProposal &proposal);
// Switches the recommendations off and starts a recheck of the focused field without waiting
// for it.
void disableRecommendations(const CorrectionProposal &proposal);
// Opens the editor assistant from the card, which stays open. Starts a task; records nothing.
void showMoreInAssistant();

// The row for the action on the proposal: its label, icon and the action above.
CorrectionActionButton *makeActionButton(CorrectionAction action, const CorrectionProposal &proposal,
                                         const QString &iconTintName);

}  // namespace Orthova
