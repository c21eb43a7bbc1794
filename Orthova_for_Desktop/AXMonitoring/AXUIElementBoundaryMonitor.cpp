#include "Orthova_for_Desktop/AXMonitoring/AXUIElementBoundaryMonitor.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"

namespace Orthova {

using namespace Platform;

AXUIElementBoundaryMonitor::AXUIElementBoundaryMonitor() = default;

AXUIElementBoundaryMonitor::~AXUIElementBoundaryMonitor() { stop(); }

void AXUIElementBoundaryMonitor::start(const AXUIElement &element, std::chrono::nanoseconds interval,
                                       SizeChange onSizeChange) {
    stop();
    m_element = element;
    m_interval = interval;
    m_onSizeChange = std::move(onSizeChange);
    m_clock = TaskClock::shared();
    schedule();
}

void AXUIElementBoundaryMonitor::stop() {
    if (m_timer)
        m_clock->cancel(*m_timer);
    m_timer.reset();
    m_element.reset();
    m_onSizeChange = nullptr;
}

void AXUIElementBoundaryMonitor::schedule() {
    m_timer = m_clock->schedule(m_interval, this, [this] { tick(); });
}

void AXUIElementBoundaryMonitor::tick() {
    schedule();
    const std::optional<QRectF> frame = AccessibilityExtensions::frame(*m_element);
    if (!frame || frame->size() == m_lastKnownSize)
        return;
    m_lastKnownBounds = *frame;
    m_lastKnownSize = frame->size();
    // The callback may restart or stop the poll, so it is called last, with its own copy.
    const SizeChange report = m_onSizeChange;
    report(frame->width(), frame->height());
}

}  // namespace Orthova
