#include "Orthova_for_Desktop/Seams/ProposalCardState.h"

#include <utility>

namespace Orthova {

namespace {
// Without a card there is nothing to refresh or clear, so these stay silent.
class StandInProposalCardState final : public ProposalCardState {
public:
    void refreshActiveProposal() override {}
    void clearActiveProposal() override {}
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const CorrectionProposal &) const override { return false; }
};
}  // namespace

ProposalCardState::ProposalCardState() {
    m_lastActiveProposal = activeProposal.value();
    // Published delivers only the new value; the pair carries the one it replaced.
    activeProposal.subscribe(this, [this](const ActiveProposal &current) {
        if (!m_announcing)
            return;
        const ActiveProposal previous = std::exchange(m_lastActiveProposal, current);
        Q_EMIT activeProposalChanged(current, previous);
    });
    m_announcing = true;
}

std::shared_ptr<ProposalCardState> ProposalCardState::makeStandIn() {
    return std::make_shared<StandInProposalCardState>();
}

}  // namespace Orthova

#include "moc_ProposalCardState.cpp"
