#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace Orthova {

// Turns any number of change notifications into at most one piece of work per display frame:
// triggers only record a tick, and the owner's frame callback acts when one was recorded.
// Main thread.
class EventThrottle : public QObject {
    Q_OBJECT

public:
    // The rate of every AI cursor frame callback.
    static constexpr int framesPerSecond = 60;

    bool tickRecorded() const { return m_tickRecorded; }
    void recordTick() { m_tickRecorded = true; }

    // The frame callback: runs the action when the throttle still lives and a tick was
    // recorded, then clears the tick (also one recorded by the action itself).
    static void fireIfTicked(const QPointer<EventThrottle> &throttle, const std::function<void()> &action);

    // Registers on the display-link timer, with this throttle as the owner, a frame callback
    // that fires the action when ticked and then runs afterFrame (if any) on every frame.
    void scheduleFrames(std::function<void()> action, std::function<void()> afterFrame = {});

private:
    bool m_tickRecorded = false;
};

}  // namespace Orthova
