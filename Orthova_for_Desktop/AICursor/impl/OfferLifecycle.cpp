#include "Orthova_for_Desktop/AICursor/impl/OfferLifecycle.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Platform/Tasks/ThreadContext.h"

namespace Orthova {

using namespace Platform;

OfferLifecycle::OfferLifecycle(AICursorCore &willChange, SituationMatches situationMatches, MakeSnapshot makeSnapshot)
    : m_willChange(&willChange),
      m_situationMatches(std::move(situationMatches)),
      m_makeSnapshot(std::move(makeSnapshot)) {}

void OfferLifecycle::start() {
    m_throttle.scheduleFrames([lifecycle = QPointer<OfferLifecycle>(this)] {
        if (lifecycle)
            lifecycle->evaluate(lifecycle->m_makeSnapshot());
    });
    const auto tick = [this] { queueOn(this, [this] { m_throttle.recordTick(); }); };
    if (m_willChange)
        connect(m_willChange.data(), &AICursorCore::willChange, this, tick);
    connect(SelectionMonitor::shared().get(), &SelectionMonitor::changed, this, tick);
    ProposalCardState::shared()->activeProposal.subscribe(
        this, [tick](const ActiveProposal &) { tick(); }, Delivery::Queued);
    const std::shared_ptr<Checker> checker = Checker::shared();
    checker->sentenceRanges().subscribe(
        this, [tick](const SentenceRangeList &) { tick(); }, Delivery::Queued);
    checker->status.subscribe(
        this, [tick](const Checker::Status &) { tick(); }, Delivery::Queued);
}

void OfferLifecycle::evaluate(const OfferSnapshot &snapshot) {
    bool stillAtRange = false;
    if (m_visible)
        stillAtRange = !snapshot.isSettled || !m_rangeWhenShown || snapshot.settledRange == m_rangeWhenShown;
    bool target = false;
    if (snapshot.proposalCardOpen) {
        m_rangeWhenShown.reset();
    } else {
        OfferSnapshot asked = snapshot;
        asked.currentlyVisible = stillAtRange;
        target = m_situationMatches(asked);
        if (!target)
            m_rangeWhenShown.reset();
        else if (snapshot.isSettled)
            m_rangeWhenShown = snapshot.settledRange;
    }
    if (m_visible == target && m_expanded == target)
        return;
    aiCursorLogger(u"OfferLifecycle").debug("visible %{bool}d → %{bool}d", m_visible, target);
    if (m_willChange)
        Q_EMIT m_willChange->willChange();
    m_visible = target;
    m_expanded = target;
    if (onExpandedChange)
        onExpandedChange(target);
}

}  // namespace Orthova

#include "moc_OfferLifecycle.cpp"
