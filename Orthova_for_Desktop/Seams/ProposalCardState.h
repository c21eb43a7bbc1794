#pragma once

#include "Orthova_for_Desktop/Seams/ActiveProposal.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QObject>

#include <memory>
#include <optional>

namespace Orthova {

class CorrectionProposal;

// What the proposal card shows, for every presenter. Main actor.
//
// `activeProposal` and `alignTop` publish every direct write; the show and clear calls write
// only real changes, so repeated refreshes redraw nothing.
class ProposalCardState : public QObject, public Platform::SharedService<ProposalCardState> {
    Q_OBJECT

public:
    using ActiveProposal = Orthova::ActiveProposal;

    ProposalCardState();
    ~ProposalCardState() override = default;

    // Shows nothing and answers "no card" until the card is installed.
    static std::shared_ptr<ProposalCardState> makeStandIn();

    // What the card shows.
    Platform::Published<ActiveProposal> activeProposal{ActiveProposal::none(), Platform::Publication::everyAssignment};
    // The card was last placed under its anchor, so its content hangs from the window's top.
    Platform::Published<bool> alignTop{true, Platform::Publication::everyAssignment};
    // Why the last correction taken from the card was not written, which the correction card
    // says above its rows until the card hides.
    Platform::Published<std::optional<QString>> correctionNotice{std::nullopt};

    // Re-applies the active content to the checker's latest proposals and sentences.
    virtual void refreshActiveProposal() = 0;
    // The card shows nothing.
    virtual void clearActiveProposal() = 0;
    // The pointer rests on the card.
    virtual bool isCardHovered() const = 0;
    // The card shows this correction.
    virtual bool showsCorrection(const CorrectionProposal &proposal) const = 0;

    // The card's hover tracking.
    virtual void setCardHovered(bool hovered) { Q_UNUSED(hovered); }
    // Shows the correction unless it is shown already.
    virtual void showCorrection(const CorrectionProposal &proposal) { Q_UNUSED(proposal); }
    // Shows the paraphrasing card for the sentence unless the card already shows that sentence.
    virtual void showParaphrasing(std::shared_ptr<SentenceRange> sentence) { Q_UNUSED(sentence); }
    // Shows the AI-tools menu (or the tool's card) unless it is shown already.
    virtual void showCoreToolsMenu(SentenceRangeList sentences, std::optional<ToolDefinition> tool) {
        Q_UNUSED(sentences);
        Q_UNUSED(tool);
    }
    // Shows the AI-tools paraphrasing unless it is shown already.
    virtual void showCoreToolParaphrasing(SentenceRangeList sentences, ParaphrasingMode mode) {
        Q_UNUSED(sentences);
        Q_UNUSED(mode);
    }

Q_SIGNALS:
    // After every publication of activeProposal, with the value it replaced.
    void activeProposalChanged(const Orthova::ActiveProposal &current, const Orthova::ActiveProposal &previous);

private:
    ActiveProposal m_lastActiveProposal;
    bool m_announcing = false;
};

}  // namespace Orthova
