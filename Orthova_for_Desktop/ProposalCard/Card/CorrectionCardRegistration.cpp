#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardRegistration.h"

#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"

namespace Orthova {

void registerCorrectionCards(ProposalCardContent &content) {
    content.registerFactory(ProposalCardContentKind::correction, [](const ActiveProposal &value) -> QWidget * {
        return new CorrectionCardView(*value.correctionProposal(), correctionCardSuggestionLimit);
    });
    content.registerFactory(ProposalCardContentKind::recommendation, [](const ActiveProposal &value) -> QWidget * {
        return new PremiumRecommendationCardView(*value.correctionProposal(), recommendationCardSuggestionLimit);
    });
}

}  // namespace Orthova
