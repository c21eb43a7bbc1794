#pragma once

#include "Orthova_for_Desktop/Seams/ProposalCardState.h"

#include <memory>

namespace Orthova {

class Checker;

// The card's shared state. Main actor.
class DesktopProposalCardState final : public ProposalCardState {
    Q_OBJECT

public:
    // Refreshes what it shows from the checker's proposals and sentences.
    explicit DesktopProposalCardState(std::shared_ptr<Checker> checker);

    void refreshActiveProposal() override;
    void clearActiveProposal() override;
    bool isCardHovered() const override { return m_isCardHovered; }
    bool showsCorrection(const CorrectionProposal &proposal) const override;

    void setCardHovered(bool hovered) override { m_isCardHovered = hovered; }
    void showCorrection(const CorrectionProposal &proposal) override;
    void showParaphrasing(std::shared_ptr<SentenceRange> sentence) override;
    void showCoreToolsMenu(SentenceRangeList sentences, std::optional<ToolDefinition> tool) override;
    void showCoreToolParaphrasing(SentenceRangeList sentences, ParaphrasingMode mode) override;

private:
    // Stores the value unless it equals the shown one.
    void setIfChanged(ActiveProposal value);

    std::shared_ptr<Checker> m_checker;
    bool m_isCardHovered = false;
};

}  // namespace Orthova
