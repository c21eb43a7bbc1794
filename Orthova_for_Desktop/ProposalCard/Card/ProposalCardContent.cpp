#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"

#include <QWidget>

namespace Orthova {

ProposalCardContentKind contentKind(const ActiveProposal &value) {
    switch (value.kind()) {
    case ActiveProposal::Case::coreToolsMenu:
        return value.tool() ? ProposalCardContentKind::coreTool : ProposalCardContentKind::coreToolsMenu;
    case ActiveProposal::Case::coreToolParaphrasing:
        return ProposalCardContentKind::coreToolParaphrasing;
    case ActiveProposal::Case::correction:
        return value.correctionProposal()->type == RuleType::recommendation ? ProposalCardContentKind::recommendation
                                                                            : ProposalCardContentKind::correction;
    case ActiveProposal::Case::paraphrasing:
        return ProposalCardContentKind::paraphrasing;
    case ActiveProposal::Case::mailSmartReply:
        return ProposalCardContentKind::mailSmartReply;
    case ActiveProposal::Case::none:
        break;
    }
    return ProposalCardContentKind::nothing;
}

std::shared_ptr<ProposalCardContent> ProposalCardContent::makeStandIn() {
    return std::make_shared<ProposalCardContent>();
}

void ProposalCardContent::registerFactory(ProposalCardContentKind kind, Factory factory) {
    m_factories.insert(kind, std::move(factory));
}

QWidget *ProposalCardContent::make(const ActiveProposal &value) const {
    const auto factory = m_factories.constFind(contentKind(value));
    if (factory == m_factories.cend() || !*factory)
        return new QWidget;
    return (*factory)(value);
}

}  // namespace Orthova
