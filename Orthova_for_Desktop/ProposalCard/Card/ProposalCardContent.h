#pragma once

#include "Orthova_for_Desktop/Seams/ActiveProposal.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QHash>

#include <functional>
#include <memory>

class QWidget;

namespace Orthova {

// Which content view the card shows for an active content.
enum class ProposalCardContentKind {
    coreToolsMenu,
    coreTool,
    coreToolParaphrasing,
    correction,
    recommendation,
    paraphrasing,
    mailSmartReply,
    nothing,
};

// The kind for the value: a recommendation-type correction is a recommendation, a menu with
// a tool is that tool's card.
ProposalCardContentKind contentKind(const ActiveProposal &value);

// One factory per content kind, registered by the subsystem that draws it (the correction
// card with 3 replacements, the recommendation card with 1, the paraphrasing card, the AI
// tools, the mail smart reply). A kind without a factory shows an empty widget. Main thread.
class ProposalCardContent : public Platform::SharedService<ProposalCardContent> {
public:
    using Factory = std::function<QWidget *(const ActiveProposal &value)>;

    // No factory yet: the program installs none, the drawing subsystems register theirs.
    static std::shared_ptr<ProposalCardContent> makeStandIn();

    void registerFactory(ProposalCardContentKind kind, Factory factory);
    // A new widget for the value, to be parented by the caller.
    QWidget *make(const ActiveProposal &value) const;

private:
    QHash<ProposalCardContentKind, Factory> m_factories;
};

}  // namespace Orthova
