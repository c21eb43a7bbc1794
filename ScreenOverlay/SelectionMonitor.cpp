#include "ScreenOverlay/SelectionMonitor.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "ScreenOverlay/impl/ScreenOverlayLog.h"

#include <QMetaMethod>

namespace ScreenOverlay {

std::shared_ptr<SelectionMonitor> SelectionMonitor::makeStandIn() { return std::make_shared<SelectionMonitor>(); }

namespace {
QMetaMethod selectionChangedSignal() { return QMetaMethod::fromSignal(&SelectionMonitor::changed); }
}  // namespace

void SelectionMonitor::start() {
    if (m_started)
        return;
    m_started = true;
    if (isSignalConnected(selectionChangedSignal()))
        startPolling();
}

void SelectionMonitor::connectNotify(const QMetaMethod &signal) {
    if (m_started && signal == selectionChangedSignal())
        startPolling();
}

void SelectionMonitor::startPolling() {
    if (m_poll)
        return;
    m_poll = std::make_unique<QObject>();
    DisplayLinkTimer::schedule(m_poll.get(), pollsPerSecond, [this] { poll(); });
}

void SelectionMonitor::poll() {
    // Receivers leave without a notice when they are destroyed: the poll looks for itself.
    if (!isSignalConnected(selectionChangedSignal())) {
        m_poll.reset();
        return;
    }
    const std::optional<FocusedElement> focus = m_focusProvider ? m_focusProvider() : std::nullopt;
    std::optional<Platform::TextRange> range;
    if (focus) {
        range = AccessibilityExtensions::selectedTextRange(focus->element);
        if (!range && m_unansweredElement != focus->element) {
            m_unansweredElement = focus->element;
            screenOverlayLogger(u"SelectionMonitor")
                .info("%s > the focused %s gives no selection", "poll()", focus->role);
        } else if (range) {
            m_unansweredElement.reset();
        }
    }
    const bool buttonUp = !(Platform::GlobalEventMonitor::shared()->pressedMouseButtons() & Qt::LeftButton);
    const bool settled = buttonUp && range == m_range;
    if (range == m_range && settled == m_isSettled)
        return;
    m_range = range;
    m_isSettled = settled;
    Q_EMIT changed();
}

}  // namespace ScreenOverlay

#include "moc_SelectionMonitor.cpp"
