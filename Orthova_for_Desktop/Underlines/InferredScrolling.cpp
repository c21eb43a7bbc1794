#include "Orthova_for_Desktop/Underlines/InferredScrolling.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

namespace Orthova {

namespace AX = AccessibilityExtensions;

InferredScrolling::InferredScrolling(UnderlineModel &model, const OverlayNeighbours &neighbours)
    : m_model(model),
      m_checker(neighbours.checker),
      m_monitor(neighbours.monitor),
      m_userEvents(neighbours.userEvents) {
    model.underlines.subscribe(this, [this](const QList<Underline> &underlines) {
        // Hidden underlines are still there: only a cleared list ends the reads.
        if (!m_scrolling)
            underlinesChanged(!underlines.isEmpty());
    });
}

InferredScrolling::~InferredScrolling() = default;

void InferredScrolling::underlinesChanged(bool any) {
    if (!any || Platform::GlobalEventMonitor::shared()->hearsEveryWheel()) {
        m_reads.reset();
        m_last.reset();
        return;
    }
    if (m_reads)
        return;
    m_reads = std::make_unique<QObject>();
    m_last = readNow();
    ScreenOverlay::DisplayLinkTimer::schedule(m_reads.get(), readsPerSecond, [this] { read(); });
}

std::optional<InferredScrolling::Reading> InferredScrolling::readNow() const {
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    if (!focus || !focus->element)
        return std::nullopt;
    for (const CorrectionProposal &proposal : m_checker->outcome().value().correctionProposals) {
        if (proposal.bounds.isEmpty())
            continue;
        const std::optional<QRectF> bounds = AX::bounds(
            *focus->element, Platform::TextRange{proposal.absoluteElementLocation, proposal.totalElementLength});
        if (!bounds)
            return std::nullopt;
        return Reading{*bounds, AX::getAttribute<int64_t>(*focus->element, QStringLiteral("AXNumberOfCharacters"))};
    }
    return std::nullopt;
}

void InferredScrolling::read() {
    if (!m_scrolling && m_model.underlines.value().isEmpty()) {
        m_reads.reset();
        m_last.reset();
        return;
    }
    const std::optional<Reading> now = readNow();
    const bool moved = now && m_last && now->length == m_last->length && now->bounds != m_last->bounds;
    const bool edited = now && m_last && now->length != m_last->length;
    m_last = now;
    if (moved && !m_scrolling) {
        appLogger(u"InferredScrolling").debug("%{public}s > the underlined text moved: scrolling", "read()");
        m_scrolling = true;
        m_userEvents->onScrollStart();
    }
    if (!m_scrolling)
        return;
    m_still = moved || edited ? 0 : m_still + 1;
    if (m_still < stillReads)
        return;
    m_scrolling = false;
    m_still = 0;
    m_userEvents->onScrollEnd();
}

}  // namespace Orthova

#include "moc_InferredScrolling.cpp"
