#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"

#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorLog.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Tasks/ThreadContext.h"

namespace Orthova {

using namespace Platform;

AICursorAnchor::AICursorAnchor(AICursorCore &aiCursorWillChange) : m_aiCursor(&aiCursorWillChange) {}

AICursorAnchor::~AICursorAnchor() = default;

void AICursorAnchor::start() {
    if (m_started)
        return;
    m_started = true;
    m_throttle.scheduleFrames(
        [anchor = QPointer<AICursorAnchor>(this)] {
            if (anchor)
                anchor->refreshPosition();
        },
        [anchor = QPointer<AICursorAnchor>(this)] {
            if (anchor)
                anchor->rearm();
        });
    positionTriggers();
    Checker::shared()->outcome().subscribe(
        &m_throttle, [this](const CheckOutcome &) { ++m_changes; }, Delivery::Direct);
}

void AICursorAnchor::triggered() {
    ++m_changes;
    m_throttle.recordTick();
}

void AICursorAnchor::setPosition(const std::optional<CSM::CSMRect> &position) {
    if (position != m_position && m_aiCursor)
        Q_EMIT m_aiCursor->willChange();
    m_position = position;
}

bool AICursorAnchor::isActiveAnchor() const {
    if (!m_aiCursor)
        return false;
    const AICursorContentProvider *active = m_aiCursor->activeContentProvider();
    return active && &active->anchor() == this;
}

void AICursorAnchor::rearm() {
    if (!isActiveAnchor())
        return;
    const std::optional<TextRange> identity = m_position ? std::nullopt : positionIdentity();
    if (m_position || (identity && identity->length > 0))
        m_throttle.recordTick();
}

void AICursorAnchor::refreshPosition() {
    if (!isActiveAnchor()) {
        setPosition(std::nullopt);
        m_missedPositionBeats = 0;
        m_lastPositionIdentity.reset();
        return;
    }
    const std::optional<TextRange> identity = positionIdentity();
    if (identity != m_lastPositionIdentity) {
        m_lastPositionIdentity = identity;
        const std::optional<CSM::CSMRect> computed = computePosition();
        m_missedPositionBeats = computed ? 0 : 1;
        if (computed)
            setPosition(computed);
        return;
    }
    if (const std::optional<CSM::CSMRect> computed = computePosition()) {
        m_missedPositionBeats = 0;
        setPosition(computed);
        return;
    }
    ++m_missedPositionBeats;
    const int grace = identity && identity->length != 0 ? graceWithIdentity : graceWithoutIdentity;
    if (m_missedPositionBeats > grace)
        setPosition(std::nullopt);
}

std::optional<CSM::CSMRect> AICursorAnchor::computePosition() {
    aiCursorLogger(QString::fromUtf8(metaObject()->className()).section(QStringLiteral("::"), -1))
        .error("%s must be overriden, position of AI Cursor is currently nil", QStringLiteral("computePosition()"));
    return std::nullopt;
}

std::optional<TextRange> AICursorAnchor::positionIdentity() const { return std::nullopt; }

void AICursorAnchor::followTextMovements() {
    const auto tick = [this] { queueOn(&m_throttle, [this] { triggered(); }); };
    connect(AXMonitor::shared().get(), &AXMonitor::windowMoved, &m_throttle, tick);
    const std::shared_ptr<UserEventHandler> events = UserEventHandler::shared();
    events->isDraggingWindow.subscribe(
        &m_throttle, [tick](bool) { tick(); }, Delivery::Queued);
    events->isScrolling.subscribe(
        &m_throttle, [tick](bool) { tick(); }, Delivery::Queued);
    Checker::shared()->sentenceRanges().subscribe(
        &m_throttle, [tick](const SentenceRangeList &) { tick(); }, Delivery::Queued);
}

void AICursorAnchor::positionTriggers() {
    AXMonitor::shared()->focus.subscribe(
        &m_throttle, [this](const std::optional<AXMonitor::Focus> &) { triggered(); }, Delivery::Queued);
}

}  // namespace Orthova

#include "moc_AICursorAnchor.cpp"
