#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/TaskTimer.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace Platform {

using TimerId = quint64;

// The one clock of the program: sleeps, debouncers, timers and dated records read it, so
// tests can replace real time with virtual time (VirtualTaskClock, installed with
// ScopedService). Callers ask TaskClock::shared() when they start a wait and keep that clock
// until the wait ends.
class TaskClock : public SharedService<TaskClock> {
public:
    virtual ~TaskClock() = default;

    // Steady time, for waits and durations.
    virtual std::chrono::steady_clock::time_point now() const = 0;
    // Calendar time, for dates that are stored or shown.
    virtual std::chrono::system_clock::time_point wallNow() const = 0;
    // Calendar time as milliseconds since the Unix epoch, as records and reports carry it.
    qint64 wallNowMilliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(wallNow().time_since_epoch()).count();
    }
    // Calls fire once, delay from now, on context's thread through its event loop (never
    // inline). Nothing is called once context is destroyed. A negative delay counts as zero.
    // Thread-safe.
    virtual TimerId schedule(std::chrono::nanoseconds delay, QObject *context, std::function<void()> fire) = 0;
    // Drops a scheduled call that has not fired yet; ids of fired or cancelled calls are
    // ignored. Thread-safe; a call already on its way to another thread may still run.
    virtual void cancel(TimerId timer) = 0;
    // Holds the calling thread for duration without running its event loop, for synchronous
    // code that must pace itself (synthesized keys). Virtual time moves on by duration and
    // fires nothing: what falls due runs at the next advance, as it would after a real block.
    virtual void blockFor(std::chrono::nanoseconds duration) = 0;
    // A timer on context's thread that fire is called by; the clock outlives it. By default each
    // wait is one scheduled call, so virtual time drives it and a count of schedule calls counts
    // its waits; real time keeps one QTimer.
    virtual std::unique_ptr<TaskTimer> makeTimer(QObject *context, std::function<void()> fire);

    // Real time (SystemTaskClock): the clock has no other back end, so nothing needs to be
    // installed outside tests.
    static std::shared_ptr<TaskClock> makeStandIn();
};

}  // namespace Platform
