#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardRegistration.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"

namespace Orthova {

void registerCorrectionCards(ProposalCardContent &content, std::shared_ptr<const CorrectionCardActions> actions) {
    content.registerFactory(ProposalCardContentKind::correction, [actions](const ActiveProposal &value) -> QWidget * {
        return new CorrectionCardView(*value.correctionProposal(), correctionCardSuggestionLimit, actions);
    });
    content.registerFactory(ProposalCardContentKind::recommendation,
                            [actions](const ActiveProposal &value) -> QWidget * {
                                return new PremiumRecommendationCardView(*value.correctionProposal(),
                                                                         recommendationCardSuggestionLimit, actions);
                            });
}

}  // namespace Orthova
