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

void EventThrottle::recordTick() {
    m_tickRecorded = true;
    wake();
}

void EventThrottle::scheduleFrames(std::function<void()> action, std::function<void()> afterFrame) {
    // The registration keeps its own copy: the action may release the throttle.
    m_frame = [throttle = QPointer<EventThrottle>(this), action = std::move(action),
               afterFrame = std::move(afterFrame)] {
        fireIfTicked(throttle, action);
        if (throttle && afterFrame)
            afterFrame();
        if (throttle && !throttle->m_tickRecorded)
            throttle->sleep();
    };
    if (m_tickRecorded)
        wake();
}

void EventThrottle::wake() {
    if (!m_frame || m_frames)
        return;
    m_frames = new QObject(this);
    ScreenOverlay::DisplayLinkTimer::schedule(
        m_frames, framesPerSecond,
        [frame = m_frame, throttle = QPointer<EventThrottle>(this), owner = QPointer<QObject>(m_frames)] {
            // A registration put to sleep stays until its owner's deletion is processed.
            if (throttle && owner && throttle->m_frames == owner)
                frame();
        });
}

void EventThrottle::sleep() {
    if (m_frames)
        m_frames->deleteLater();
    m_frames = nullptr;
}

}  // namespace Orthova

#include "moc_EventThrottle.cpp"
