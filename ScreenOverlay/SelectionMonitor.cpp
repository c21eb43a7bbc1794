#include "ScreenOverlay/SelectionMonitor.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "ScreenOverlay/impl/ScreenOverlayLog.h"

namespace ScreenOverlay {

std::shared_ptr<SelectionMonitor> SelectionMonitor::makeStandIn() { return std::make_shared<SelectionMonitor>(); }

void SelectionMonitor::start() {
    if (m_started)
        return;
    m_started = true;
    DisplayLinkTimer::schedule(this, pollsPerSecond, [this] { poll(); });
}

void SelectionMonitor::poll() {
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
