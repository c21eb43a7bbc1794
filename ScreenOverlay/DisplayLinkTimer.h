#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/TaskTimer.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace ScreenOverlay {

// One frame clock for the whole overlay: counts frames at the primary screen's refresh rate while
// any registration lives and calls each registration at its own rate, on the main thread. It
// wakes only on the frames where a registration is due, so slow polls cost no frame-rate
// wake-ups; while every frame is due it keeps one repeating timer, and a tick allocates nothing.
// Reads TaskClock::shared() when ticking starts.
class DisplayLinkTimer : public QObject, public Platform::SharedService<DisplayLinkTimer> {
    Q_OBJECT

public:
    using RefreshRate = std::function<double()>;

    // refreshRate: frames per second, read whenever ticking starts; 60 when it answers 0 or less.
    explicit DisplayLinkTimer(RefreshRate refreshRate);

    // The real timer, at the primary screen's rate: the program installs none.
    static std::shared_ptr<DisplayLinkTimer> makeStandIn();

    // Calls callback timesPerSecond times a second, on the first frame after each of its own
    // periods (so its phase holds at any refresh rate), for as long as owner lives. A rate of
    // 0 or less, or a null owner, registers nothing.
    static void schedule(QObject *owner, int timesPerSecond, std::function<void()> callback);
    void add(QObject *owner, int timesPerSecond, std::function<void()> callback);

    bool isTicking() const { return m_ticks != nullptr; }

private:
    struct Registration {
        QPointer<QObject> owner;
        std::chrono::nanoseconds period;
        std::chrono::steady_clock::time_point due;
        std::function<void()> callback;
    };

    // Frames count from now, at the refresh rate of the moment.
    void startCounting();
    std::chrono::steady_clock::time_point frameTime(std::chrono::nanoseconds::rep frame) const;
    // The frame whose time is nearest to now.
    std::chrono::nanoseconds::rep frameAt(std::chrono::steady_clock::time_point time) const;
    // The first frame after the last one ticked on which a registration is due.
    std::chrono::nanoseconds::rep nextDueFrame() const;
    // Forgets registrations whose owner is gone; stops ticking when none is left.
    void dropEndedRegistrations();
    // onFrame: called from a tick, on the frame it ticked.
    void scheduleNextTick(bool onFrame);
    void tick();

    RefreshRate m_refreshRate;
    std::vector<std::shared_ptr<Registration>> m_registrations;
    std::shared_ptr<Platform::TaskClock> m_clock;
    std::unique_ptr<Platform::TaskTimer> m_ticks;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::nanoseconds::rep m_frameCount = 0;  // the last frame ticked
    std::chrono::nanoseconds::rep m_nextFrame = 0;   // the frame the timer waits for
    double m_framesPerSecond = 60;
    bool m_inTick = false;
};

}  // namespace ScreenOverlay
