#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace Orthova {

// Turns any number of change notifications into at most one piece of work per display frame:
// triggers only record a tick, and the owner's frame callback acts when one was recorded.
// Between ticks it holds no frame registration, so an idle AI cursor costs no wake-ups.
// Main thread.
class EventThrottle : public QObject {
    Q_OBJECT

public:
    // The rate of every AI cursor frame callback.
    static constexpr int framesPerSecond = 60;

    bool tickRecorded() const { return m_tickRecorded; }
    // Also wakes the frame callback, when one is scheduled.
    void recordTick();

    // The frame callback: runs the action when the throttle still lives and a tick was
    // recorded, then clears the tick (also one recorded by the action itself).
    static void fireIfTicked(const QPointer<EventThrottle> &throttle, const std::function<void()> &action);

    // The frame callback: on each display-link frame while awake, fires the action when ticked
    // and then runs afterFrame (if any). It sleeps after a frame that ended without a new tick
    // (afterFrame may record one to keep it going) and wakes at the next tick.
    void scheduleFrames(std::function<void()> action, std::function<void()> afterFrame = {});

private:
    void wake();
    void sleep();

    bool m_tickRecorded = false;
    std::function<void()> m_frame;
    // The owner of the current display-link registration; none while asleep.
    QPointer<QObject> m_frames;
};

}  // namespace Orthova
