#include "ScreenOverlay/SelectionMonitor.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Platform/Accessibility/AXBackend.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "ScreenOverlay/impl/ScreenOverlayLog.h"

#include <QMetaMethod>

namespace ScreenOverlay {

using Platform::GlobalEvent;

std::shared_ptr<SelectionMonitor> SelectionMonitor::makeStandIn() { return std::make_shared<SelectionMonitor>(); }

namespace {
QMetaMethod selectionChangedSignal() { return QMetaMethod::fromSignal(&SelectionMonitor::changed); }

// What moves a selection: a caret or selection change, and an edit that shifts it.
const QStringList selectionNotices = {QStringLiteral("AXSelectedTextChanged"), QStringLiteral("AXValueChanged")};
}  // namespace

SelectionMonitor::~SelectionMonitor() {
    if (const std::shared_ptr<Platform::GlobalEventMonitor> input = m_input.lock(); input && m_buttonMonitor)
        input->removeMonitor(*m_buttonMonitor);
}

void SelectionMonitor::start() {
    if (std::exchange(m_started, true))
        return;
    const std::shared_ptr<Platform::GlobalEventMonitor> input = Platform::GlobalEventMonitor::shared();
    m_input = input;
    // A press starts a selection before the host tells of it, and it unsettles the one there is.
    m_buttonMonitor = input->addGlobalMonitor(GlobalEvent::maskBit(GlobalEvent::leftMouseDown),
                                              [this](const GlobalEvent &) { wake(); });
    if (m_focusProvider)
        m_focusProvider(&m_following, [this](const std::optional<FocusedElement> &focus) { focusChanged(focus); });
    wake();
}

void SelectionMonitor::connectNotify(const QMetaMethod &signal) {
    if (m_started && signal == selectionChangedSignal())
        wake();
}

void SelectionMonitor::focusChanged(const std::optional<FocusedElement> &focus) {
    const bool sameElement = focus && m_focus && focus->element == m_focus->element;
    m_focus = focus;
    if (!sameElement) {
        m_observer.reset();
        m_pollsWhileFocused = focus && !observe(focus->element);
    }
    wake();
}

bool SelectionMonitor::observe(const Platform::AXUIElement &element) {
    const std::optional<pid_t> pid = AccessibilityExtensions::pid(element);
    if (!pid)
        return false;
    const Platform::AXResult<Platform::AXObserverRef> created =
        Platform::AXBackend::shared()->createObserver(*pid, &SelectionMonitor::hostNotice);
    if (created.error != Platform::AXError::success || !created.value)
        return false;
    bool selectionNoticed = false;
    for (const QString &name : selectionNotices) {
        const bool added = created.value->addNotification(element, name, this) == Platform::AXError::success;
        selectionNoticed |= added && name == u"AXSelectedTextChanged";
    }
    if (!selectionNoticed)
        return false;
    m_observer = created.value;
    return true;
}

void SelectionMonitor::hostNotice(const Platform::AXObserverRef &observer, const Platform::AXUIElement &,
                                  const QString &, void *context) {
    auto *monitor = static_cast<SelectionMonitor *>(context);
    // A notice of the element focused before, queued while the focus moved.
    if (observer == monitor->m_observer)
        monitor->wake();
}

void SelectionMonitor::wake() {
    if (m_poll || !isSignalConnected(selectionChangedSignal()))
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
    std::optional<Platform::TextRange> range;
    if (m_focus) {
        range = AccessibilityExtensions::selectedTextRange(m_focus->element);
        if (!range && m_unansweredElement != m_focus->element) {
            m_unansweredElement = m_focus->element;
            screenOverlayLogger(u"SelectionMonitor")
                .info("%s > the focused %s gives no selection", "poll()", m_focus->role);
        } else if (range) {
            m_unansweredElement.reset();
        }
    }
    const bool buttonUp = !(Platform::GlobalEventMonitor::shared()->pressedMouseButtons() & Qt::LeftButton);
    const bool settled = buttonUp && range == m_range;
    // A settled selection stays until the host, the focus or the button tells of a change.
    if (settled && !m_pollsWhileFocused)
        m_poll.reset();
    if (range == m_range && settled == m_isSettled)
        return;
    m_range = range;
    m_isSettled = settled;
    Q_EMIT changed();
}

}  // namespace ScreenOverlay

#include "moc_SelectionMonitor.cpp"
