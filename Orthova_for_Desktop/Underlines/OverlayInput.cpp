#include "Orthova_for_Desktop/Underlines/OverlayInput.h"

#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Underlines/OwnWindowCover.h"
#include "Orthova_for_Desktop/Underlines/UserMouseMonitor.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Tasks/TaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

namespace Orthova {

void OverlayInput::showCard(const QString &proposalId) const {
    if (const auto proposal = m_neighbours.checker->correctionProposal(proposalId))
        m_neighbours.card->showCorrectionCard(*proposal);
}

OverlayInput::OverlayInput(UnderlineModel &model, OverlayNeighbours neighbours)
    : m_model(model), m_neighbours(std::move(neighbours)) {
    model.underlines.subscribe(this, [this](const QList<Underline> &underlines) { underlinesChanged(underlines); });
    connect(m_neighbours.userEvents.get(), &UserEventHandler::onClickEvent, this,
            [this](const Platform::GlobalEvent &event) { handleClick(event); });
}

OverlayInput::~OverlayInput() { followHover(false); }

void OverlayInput::underlinesChanged(const QList<Underline> &underlines) {
    followHover(!underlines.isEmpty() || m_hoverCardId);
}

void OverlayInput::followHover(bool follow) {
    const std::shared_ptr<Platform::GlobalEventMonitor> input = Platform::GlobalEventMonitor::shared();
    if (!follow) {
        if (const auto monitor = std::exchange(m_moveMonitor, std::nullopt))
            input->removeMonitor(*monitor);
        m_hoverPoll.reset();
        m_hoveredId.reset();
        return;
    }
    if (!m_moveMonitor)
        m_moveMonitor =
            input->addGlobalMonitor(Platform::GlobalEvent::maskBit(Platform::GlobalEvent::mouseMoved) |
                                        Platform::GlobalEvent::maskBit(Platform::GlobalEvent::leftMouseDragged),
                                    [this](const Platform::GlobalEvent &) { wakeHover(); });
    // New underlines may lie under a pointer that stands still.
    wakeHover();
}

void OverlayInput::wakeHover() {
    if (m_hoverPoll)
        return;
    m_hoverPoll = std::make_unique<QObject>();
    ScreenOverlay::DisplayLinkTimer::schedule(m_hoverPoll.get(), hoverPollsPerSecond, [this] { pollHover(); });
}

void OverlayInput::pollHover() {
    const QPointF mouse = Platform::accessibilityPointFromQt(Platform::GlobalEventMonitor::shared()->mouseLocation());
    const auto hit = underlineAt(reachable(), mouse);
    const std::optional<QString> hitId = hit ? std::optional(hit->proposalId) : std::nullopt;
    if (hitId && hitId != m_hoveredId) {
        showCard(*hitId);
        m_hoverCardId = hitId;
    }
    m_hoveredId = hitId;
    hideHoverCardWhenLeft(hitId.has_value());
    if (m_model.underlines.value().isEmpty() && !m_hoverCardId)
        followHover(false);
    // Until the pointer moves again only the card's grace needs the clock (a desktop that tells
    // of no moves is polled all along).
    else if (!m_hoverCardId && m_moveMonitor)
        m_hoverPoll.reset();
}

void OverlayInput::hideHoverCardWhenLeft(bool onUnderline) {
    if (!m_hoverCardId)
        return;
    const auto proposal = m_neighbours.checker->correctionProposal(*m_hoverCardId);
    const std::shared_ptr<ProposalCardState> &state = m_neighbours.cardState;
    if (!proposal || !state->showsCorrection(*proposal)) {
        // The card moved on to other content (or was closed): no longer hover's to close.
        m_hoverCardId.reset();
        m_offSince.reset();
        return;
    }
    if (onUnderline || state->isCardHovered()) {
        m_offSince.reset();
        return;
    }
    const auto now = Platform::TaskClock::shared()->now();
    if (!m_offSince)
        m_offSince = now;
    if (now - *m_offSince >= hoverCardGrace) {
        m_hoverCardId.reset();
        m_offSince.reset();
        m_neighbours.card->hideCard(false);
    }
}

QList<Underline> OverlayInput::reachable() const {
    const QList<Underline> underlines = m_model.underlines.value();
    return m_neighbours.cover ? m_neighbours.cover->uncovered(underlines) : underlines;
}

void OverlayInput::handleClick(const Platform::GlobalEvent &event) {
    // Each condition alone suffices, so the order in which the toolbox and this overlay hear
    // of the click does not matter.
    const std::shared_ptr<OverlayToolbox> &toolbox = m_neighbours.toolbox;
    if (m_neighbours.aiCursor->isOfferShowing() || toolbox->isOpen.value() ||
        event.timestamp == toolbox->lastAbsorbedClickTimestamp())
        return;
    const auto display = m_neighbours.geometry->focusDisplayGeometry.value();
    const QPointF point = UserMouseMonitor::clickPoint(event.location, display);
    for (const Underline &underline : reachable()) {
        const QRectF area = display ? display->conversion.map(underline.rect) : underline.rect;
        if (area.contains(point)) {
            showCard(underline.proposalId);
            // The pointer rests on it: hover has nothing new to show there, or a card closed
            // with Escape would come back at the next publishing of the underlines.
            m_hoveredId = underline.proposalId;
            break;
        }
    }
    if (const auto focus = m_neighbours.monitor->focus.value())
        m_neighbours.userEvents->handleClickSideEffects(focus->app);
}

}  // namespace Orthova

#include "moc_OverlayInput.cpp"
