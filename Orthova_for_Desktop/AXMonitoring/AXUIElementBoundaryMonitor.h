#pragma once

#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Tasks/TaskClock.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// Polls one element's frame on the task clock and reports when its size changes; a frame that
// only moves is neither reported nor kept. Main thread.
class AXUIElementBoundaryMonitor : public QObject {
public:
    using SizeChange = std::function<void(double width, double height)>;

    AXUIElementBoundaryMonitor();
    ~AXUIElementBoundaryMonitor() override;

    // Replaces any running poll with one of the element every interval.
    void start(const Platform::AXUIElement &element, std::chrono::nanoseconds interval, SizeChange onSizeChange);
    // Ends the poll; the last known frame and size stay.
    void stop();
    bool isRunning() const { return m_timer.has_value(); }

    // The frame and size at the last reported change; zero before the first.
    QRectF lastKnownBounds() const { return m_lastKnownBounds; }
    QSizeF lastKnownSize() const { return m_lastKnownSize; }

private:
    void schedule();
    void tick();

    std::shared_ptr<Platform::TaskClock> m_clock;
    std::optional<Platform::TimerId> m_timer;
    std::optional<Platform::AXUIElement> m_element;
    std::chrono::nanoseconds m_interval{};
    SizeChange m_onSizeChange;
    QRectF m_lastKnownBounds;
    QSizeF m_lastKnownSize{0, 0};
};

}  // namespace Orthova
