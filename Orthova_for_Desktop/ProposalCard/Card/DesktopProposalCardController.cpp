#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"

#include "Orthova_for_Desktop/AXMonitoring/WordHelper.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/ProposalCard/Card/impl/CardInteraction.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/ScreenWithMouse.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/WindowList/ScreenRectangles.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>

#include <chrono>

using namespace std::chrono_literals;

namespace Orthova {

namespace {

// The visible part of the screen in global space.
QRectF visibleFrame(const QScreen &screen) { return Platform::globalRectFromQt(QRectF(screen.availableGeometry())); }

}  // namespace

std::optional<CorrectionProposal> proposalNearest(const QList<CorrectionProposal> &proposals, std::int64_t location) {
    std::optional<CorrectionProposal> nearest;
    std::int64_t nearestDistance = 0;
    for (const CorrectionProposal &proposal : proposals) {
        const std::int64_t distance = std::abs(proposal.parsedRange.location - location);
        const bool earlierOnTie =
            nearest && distance == nearestDistance && proposal.parsedRange.location < nearest->parsedRange.location;
        if (!nearest || distance < nearestDistance || earlierOnTie) {
            nearest = proposal;
            nearestDistance = distance;
        }
    }
    return nearest;
}

DesktopProposalCardController::DesktopProposalCardController(Neighbours neighbours)
    : m_state(std::move(neighbours.state)),
      m_monitor(std::move(neighbours.monitor)),
      m_checker(std::move(neighbours.checker)),
      m_navigation(std::move(neighbours.navigation)),
      m_window(std::make_unique<ProposalCardWindow>(*m_state)) {
    // The current content once, as if it had just been announced.
    activeProposalChanged(m_state->activeProposal.value(), m_state->activeProposal.value());
    connect(m_state.get(), &ProposalCardState::activeProposalChanged, this,
            &DesktopProposalCardController::activeProposalChanged);
    connect(m_monitor.get(), &AXMonitor::textChanged, this, &DesktopProposalCardController::textChanged);
    if (neighbours.userEvents)
        connect(neighbours.userEvents.get(), &UserEventHandler::onEscapeEvent, this,
                &DesktopProposalCardController::escapePressed);
}

std::optional<QString> DesktopProposalCardController::focusedBundleID() const {
    const auto focus = m_monitor->focus.value();
    if (!focus)
        return std::nullopt;
    return focus->app.runningApp.bundleIdentifier();
}

DesktopProposalCardController::~DesktopProposalCardController() {
    // The shared slot lets go at the process's exit, when a shown window can no longer be deleted.
    if (!QCoreApplication::instance())
        (void)m_window.release();
}

void DesktopProposalCardController::activeProposalChanged(const ActiveProposal &current,
                                                          const ActiveProposal &previous) {
    switch (current.kind()) {
    case ActiveProposal::Case::correction: {
        const CorrectionProposal &proposal = *current.correctionProposal();
        const auto *shown = previous.correctionProposal();
        if (shown && shown->id() == proposal.id())
            updateWindowPosition(proposal.bounds, false);
        else
            closeWordSpellcheckerPopup();
        return;
    }
    case ActiveProposal::Case::paraphrasing: {
        const auto sentence = current.paraphrasingSentence();
        const auto shown = previous.paraphrasingSentence();
        if (shown && shown->range == sentence->range) {
            updateWindowPosition(sentence->bounds(), true);
            return;
        }
        QPointer<DesktopProposalCardController> self(this);
        Platform::startOnMainActor([self, sentence, navigation = m_navigation]() -> QCoro::Task<void> {
            // The card may have closed, or gone to another sentence, before this turn came (a busy
            // program, a shortcut pressed twice): it is not shown again for this one.
            const auto stillShown = self ? self->m_state->activeProposal.value().paraphrasingSentence() : nullptr;
            if (!stillShown || !(stillShown->range == sentence->range))
                co_return;
            self->updateWindowPosition(sentence->bounds(), true);
            self->m_window->orderFront();
            co_await navigation->scrollToParsedTextLocation(sentence->range.location, sentence->range.length,
                                                            std::nullopt, false);
        });
        return;
    }
    case ActiveProposal::Case::none:
        m_window->hide();
        return;
    case ActiveProposal::Case::mailSmartReply:
    case ActiveProposal::Case::coreToolsMenu:
    case ActiveProposal::Case::coreToolParaphrasing:
        return;  // their presenters place and show the window
    }
}

void DesktopProposalCardController::closeWordSpellcheckerPopup() {
    const auto focus = m_monitor->focus.value();
    if (!focus || focus->app.runningApp.bundleIdentifier() != QStringLiteral("com.microsoft.Word") || !focus->element)
        return;
    // Word opens its own popover on the same click a moment later, so it is closed again.
    Platform::startOnMainActor([element = *focus->element]() -> QCoro::Task<void> {
        WordHelper::closeSpellcheckerPopup(element);
        co_await Platform::sleepFor(200ms);
        WordHelper::closeSpellcheckerPopup(element);
        co_await Platform::sleepFor(500ms);
        WordHelper::closeSpellcheckerPopup(element);
    });
}

void DesktopProposalCardController::textChanged() {
    const auto kind = m_state->activeProposal.value().kind();
    if (kind == ActiveProposal::Case::coreToolsMenu || kind == ActiveProposal::Case::coreToolParaphrasing)
        return;
    hideCard(false);
}

// Escape closes a shown card as it closes the desktop's popups. The AI tools close with their
// panel, and the smart reply only by its own close button or a click beside it.
void DesktopProposalCardController::escapePressed() {
    const auto kind = m_state->activeProposal.value().kind();
    if (m_window->isVisible() &&
        (kind == ActiveProposal::Case::correction || kind == ActiveProposal::Case::paraphrasing))
        hideCard(false);
}

void DesktopProposalCardController::showCorrectionCard(const CorrectionProposal &proposal) {
    m_state->showCorrection(proposal);
    const ActiveProposal shown = m_state->activeProposal.value();
    const auto *shownProposal = shown.correctionProposal();
    if (!shownProposal)
        return;
    updateWindowPosition(shownProposal->bounds, false);
    m_window->orderFront();

    recordCardInteraction(*m_monitor, QStringLiteral("opened"), QStringLiteral("underline_hover"), *shownProposal);
}

void DesktopProposalCardController::toggleCorrectionCard(Platform::TextRange selection) {
    if (m_state->activeProposal.value().kind() == ActiveProposal::Case::correction) {
        m_state->clearActiveProposal();
        return;
    }
    // Proposals are compared in the parsed text, where the selection is measured.
    const auto proposal = proposalNearest(m_checker->outcome().value().correctionProposals, selection.location);
    if (!proposal) {
        hideCard(false);
        return;
    }
    QPointer<DesktopProposalCardController> self(this);
    Platform::startOnMainActor([self, proposal = *proposal, navigation = m_navigation]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        self->m_state->clearActiveProposal();
        co_await navigation->scrollToParsedTextLocation(proposal.parsedRange.location, proposal.parsedRange.length,
                                                        proposal.textPart, false);
        if (self)
            self->showCorrectionCard(proposal);
    });
}

void DesktopProposalCardController::showMailSmartReply() {
    m_state->activeProposal.set(ActiveProposal::mailSmartReply());
    const QRectF widgetFrame = WidgetGeometryState::shared()->widgetFrame.value();
    const QScreen *screen = Platform::screenWithMouse();
    if (!screen || widgetFrame.width() == 0 || widgetFrame.height() == 0)
        return;
    const QPointF anchor(widgetFrame.left(), widgetFrame.bottom());
    const auto state = m_window->placeBesideWidget(true, widgetFrame, anchor, visibleFrame(*screen),
                                                   WidgetState::shared()->snapTargetIndex.value());
    m_state->alignTop.set(ProposalCardPlacement::alignsTop(state));
    m_window->orderFront();
}

void DesktopProposalCardController::hideCard(bool viaCloseButton) {
    const auto kind = m_state->activeProposal.value().kind();
    if (kind == ActiveProposal::Case::mailSmartReply) {
        const QVariantMap properties{
            {QStringLiteral("action"), QStringLiteral("closed-smart-reply")},
            {QStringLiteral("actionSource"), viaCloseButton ? QStringLiteral("clicked-close-smart-reply")
                                                            : QStringLiteral("clicked-outside-smart-reply")},
        };
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::smart_reply_interaction, TrackerContext::smart_reply_card,
                                               false, Tracker::EventType::user, focusedBundleID(), {}, properties);
    }
    m_state->correctionNotice.set(std::nullopt);
    if (kind == ActiveProposal::Case::none)
        return;
    if (m_window->isVisible()) {
        m_window->hide();
        m_state->clearActiveProposal();
    } else if (kind == ActiveProposal::Case::coreToolsMenu || kind == ActiveProposal::Case::coreToolParaphrasing) {
        m_state->clearActiveProposal();
    }
}

void DesktopProposalCardController::orderFrontWindow() { m_window->orderFront(); }

void DesktopProposalCardController::updateWindowPosition(const QList<QRectF> &matchFrames, bool isLargeCard) {
    const QScreen *screen = Platform::screenWithMouse();
    if (!screen)
        return;
    const auto anchor = ProposalCardPlacement::matchAnchor(matchFrames);
    if (!anchor)
        return;
    const auto state = m_window->placeAtMatch(isLargeCard, matchFrames, *anchor, visibleFrame(*screen));
    m_state->alignTop.set(ProposalCardPlacement::alignsTop(state));
}

void DesktopProposalCardController::windowDidReceiveMouseDown() {
    const auto menuBar = MenuBarExtraController::shared();
    if (menuBar->popover().isShown())
        menuBar->closePopover();
}

}  // namespace Orthova

#include "moc_DesktopProposalCardController.cpp"
