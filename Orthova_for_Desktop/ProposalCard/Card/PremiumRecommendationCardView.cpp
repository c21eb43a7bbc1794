#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationCardView.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationProposalView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationRow.h"
#include "Orthova_for_Desktop/ProposalCard/Card/impl/CorrectionCardActions.h"
#include "Orthova_for_Desktop/ProposalCard/CorrectionProposal.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QVBoxLayout>

namespace Orthova {

PremiumRecommendationCardView::PremiumRecommendationCardView(const CorrectionProposal &proposal,
                                                             qsizetype displayedSuggestionLimit, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PremiumRecommendationCardView"));
    setFont(Font::regular14());
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(spacing);
    for (const PremiumRecommendationRow &row : PremiumRecommendationRow::make(proposal, displayedSuggestionLimit))
        stack->addWidget(new PremiumRecommendationProposalView(proposal, row));
    stack->addWidget(makeActionButton(CorrectionAction::ignore, proposal, QStringLiteral("color-icon-default")));
    stack->addWidget(
        makeActionButton(CorrectionAction::disableRecommendations, proposal, QStringLiteral("color-icon-default")));
    stack->addWidget(makeActionButton(CorrectionAction::more, proposal, QStringLiteral("color-icon-selected")));
}

}  // namespace Orthova

#include "moc_PremiumRecommendationCardView.cpp"
