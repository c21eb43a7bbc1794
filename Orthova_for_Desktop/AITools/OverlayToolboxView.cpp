#include "Orthova_for_Desktop/AITools/OverlayToolboxView.h"

#include "Orthova_for_Desktop/AITools/CoreToolParaphrasingContainer.h"
#include "Orthova_for_Desktop/AITools/CoreToolsMenu.h"
#include "Orthova_for_Desktop/AITools/impl/CoreToolContainer.h"
#include "Orthova_for_Desktop/AITools/impl/ToolCardSlot.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"

#include <QVBoxLayout>

namespace Orthova {

OverlayToolboxView::OverlayToolboxView(QWidget *parent) : QWidget(parent) {
    m_menu = new CoreToolsMenu(std::nullopt);
    m_slot = new ToolCardSlot;
    m_content = new ExpandablePanel::MorphingContent(false, m_menu, m_slot);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(0, 0);

    ProposalCardState::shared()->activeProposal.subscribe(this, [this](const ActiveProposal &proposal) {
        if (proposal.kind() == ActiveProposal::Case::coreToolParaphrasing && proposal.mode()) {
            const ParaphrasingMode mode = *proposal.mode();
            if (m_identity != QStringLiteral("mode:") + mode.id)
                showCard(new CoreToolParaphrasingContainer(mode), QStringLiteral("mode:") + mode.id);
        } else if (proposal.kind() == ActiveProposal::Case::coreToolsMenu && proposal.tool()) {
            const ToolDefinition tool = *proposal.tool();
            if (m_identity != QStringLiteral("tool:") + tool.id)
                showCard(new CoreToolContainer(tool), QStringLiteral("tool:") + tool.id);
        } else {
            showCard(nullptr, std::nullopt);
        }
    });
}

void OverlayToolboxView::showCard(QWidget *card, const std::optional<QString> &identity) {
    m_identity = identity;
    m_card = card;
    m_slot->replace(card);
    m_content->setShowsIncoming(card != nullptr);
}

}  // namespace Orthova

#include "moc_OverlayToolboxView.cpp"
