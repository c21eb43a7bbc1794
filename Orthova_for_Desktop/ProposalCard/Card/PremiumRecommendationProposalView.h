#pragma once

#include "Orthova_for_Desktop/ProposalCard/Card/CardRowButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationRow.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"

#include <memory>

namespace Orthova {

class CardText;
class CorrectionCardActions;

// One rewording row: the category in upper case with the hint beside it, over the rewording
// with its new words highlighted. A click writes the rewording into the host.
class PremiumRecommendationProposalView : public CardRowButton {
    Q_OBJECT

public:
    static constexpr QMargins padding{8, 4, 8, 8};
    static constexpr int lineSpacing = 6;
    static constexpr int hintMaxWidth = 450;

    PremiumRecommendationProposalView(const CorrectionProposal &proposal, const PremiumRecommendationRow &row,
                                      std::shared_ptr<const CorrectionCardActions> actions, QWidget *parent = nullptr);

    const CardText &categoryText() const { return *m_category; }
    // Nothing without a hint.
    const CardText *hintText() const { return m_hint; }
    const CardText &rewordingText() const { return *m_rewording; }

private:
    CorrectionProposal m_proposal;
    PremiumRecommendationRow m_row;
    std::shared_ptr<const CorrectionCardActions> m_actions;
    CardText *m_category;
    CardText *m_hint = nullptr;
    CardText *m_rewording;
};

}  // namespace Orthova
