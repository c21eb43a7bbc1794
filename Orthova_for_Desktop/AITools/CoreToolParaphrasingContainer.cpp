#include "Orthova_for_Desktop/AITools/CoreToolParaphrasingContainer.h"

#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardState.h"
#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardView.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace Orthova {

CoreToolParaphrasingContainer::CoreToolParaphrasingContainer(ParaphrasingMode mode, QWidget *parent)
    : QWidget(parent), m_mode(std::move(mode)), m_cardState(std::make_unique<CoreToolsParaphrasingCardState>()) {
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_cardView =
        new CoreToolsParaphrasingCardView(*m_cardState, [] { ProposalCardController::shared()->hideCard(false); });
    stack->addWidget(m_cardView);
}

// The view reads the state until it goes, so it goes first.
CoreToolParaphrasingContainer::~CoreToolParaphrasingContainer() { delete m_cardView; }

void CoreToolParaphrasingContainer::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_cardState->setFixedModes(QList<ParaphrasingMode>{m_mode});
}

}  // namespace Orthova

#include "moc_CoreToolParaphrasingContainer.cpp"
