#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardRegistration.h"

#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"

namespace Orthova {

void registerParaphrasingCard(ProposalCardContent &content) {
    content.registerFactory(ProposalCardContentKind::paraphrasing, [](const ActiveProposal &value) -> QWidget * {
        return new ParaphrasingCardView(ParaphrasingController::shared(),
                                        std::make_unique<ParaphrasingCardState>(value.paraphrasingSentence()));
    });
}

}  // namespace Orthova
