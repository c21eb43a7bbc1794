#include "Orthova_for_Desktop/Seams/ProposalCardController.h"

#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

namespace Orthova {

namespace {
class StandInProposalCardController final : public ProposalCardController {
public:
    void hideCard(bool) override { m_notBuiltYet("hideCard(viaCloseButton:)"); }
    void showMailSmartReply() override { m_notBuiltYet("showMailSmartReply()"); }
    void showCorrectionCard(const CorrectionProposal &) override { m_notBuiltYet("showCorrectionCard(for:)"); }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("ProposalCardController")};
};
}  // namespace

std::shared_ptr<ProposalCardController> ProposalCardController::makeStandIn() {
    return std::make_shared<StandInProposalCardController>();
}

}  // namespace Orthova
