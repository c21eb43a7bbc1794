#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationCardView.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationProposalView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationRow.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QVBoxLayout>

namespace Orthova {

PremiumRecommendationCardView::PremiumRecommendationCardView(const CorrectionProposal &proposal,
                                                             qsizetype displayedSuggestionLimit,
                                                             std::shared_ptr<const CorrectionCardActions> actions,
                                                             QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("PremiumRecommendationCardView"));
    setFont(Font::regular14());
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(padding, padding, padding, padding);
    stack->setSpacing(spacing);
    for (const PremiumRecommendationRow &row : PremiumRecommendationRow::make(proposal, displayedSuggestionLimit))
        stack->addWidget(new PremiumRecommendationProposalView(proposal, row, actions));
    const auto button = [&](CorrectionAction action, const QString &iconTintName) {
        return CorrectionCardActions::makeActionButton(actions, action, proposal, iconTintName);
    };
    stack->addWidget(button(CorrectionAction::ignore, QStringLiteral("color-icon-default")));
    stack->addWidget(button(CorrectionAction::disableRecommendations, QStringLiteral("color-icon-default")));
    stack->addWidget(button(CorrectionAction::more, QStringLiteral("color-icon-selected")));
}

}  // namespace Orthova

#include "moc_PremiumRecommendationCardView.cpp"
