#include "Orthova_for_Desktop/AITools/impl/CoreToolContainer.h"

#include "Orthova_for_Desktop/AITools/AIToolCardState.h"
#include "Orthova_for_Desktop/AITools/AIToolCardView.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace Orthova {

CoreToolContainer::CoreToolContainer(ToolDefinition tool, QWidget *parent)
    : QWidget(parent), m_tool(std::move(tool)), m_cardState(std::make_unique<AIToolCardState>()) {
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_cardView = new AIToolCardView(*m_cardState, [] { ProposalCardController::shared()->hideCard(false); });
    stack->addWidget(m_cardView);
}

// The view reads the state until it goes, so it goes first.
CoreToolContainer::~CoreToolContainer() { delete m_cardView; }

void CoreToolContainer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_cardState->start(m_tool);
}

}  // namespace Orthova

#include "moc_CoreToolContainer.cpp"
