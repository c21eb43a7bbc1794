#include "Orthova_for_Desktop/AICursor/impl/EventThrottle.h"

#include "ScreenOverlay/DisplayLinkTimer.h"

namespace Orthova {

void EventThrottle::fireIfTicked(const QPointer<EventThrottle> &throttle, const std::function<void()> &action) {
    if (!throttle || !throttle->m_tickRecorded)
        return;
    action();
    // The action may have released the throttle.
    if (throttle)
        throttle->m_tickRecorded = false;
}

void EventThrottle::scheduleFrames(std::function<void()> action, std::function<void()> afterFrame) {
    ScreenOverlay::DisplayLinkTimer::schedule(
        this, framesPerSecond,
        [throttle = QPointer<EventThrottle>(this), action = std::move(action), afterFrame = std::move(afterFrame)] {
            fireIfTicked(throttle, action);
            if (afterFrame)
                afterFrame();
        });
}

}  // namespace Orthova

#include "moc_EventThrottle.cpp"
