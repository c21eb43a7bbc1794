#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>

class QObject;

using TimerId = quint64;

// The clock that sleeps, debouncers and timers read, so tests can replace real time with
// virtual time (VirtualTaskClock).
class TaskClock {
public:
    virtual ~TaskClock() = default;

    virtual std::chrono::steady_clock::time_point now() const = 0;
    // Calls fire once, delay from now, on context's thread through its event loop (never
    // inline). Nothing is called once context is destroyed. A negative delay counts as zero.
    // Thread-safe.
    virtual TimerId schedule(std::chrono::nanoseconds delay, QObject *context, std::function<void()> fire) = 0;
    // Drops a scheduled call that has not fired yet; ids of fired or cancelled calls are
    // ignored. Thread-safe; a call already on its way to another thread may still run.
    virtual void cancel(TimerId timer) = 0;

    // The clock in use: the system clock unless a ScopedTaskClock installed another.
    static TaskClock &current();
};

// Installs a clock as TaskClock::current() for its lifetime, then restores the previous
// one. The clock must outlive every call scheduled on it.
class ScopedTaskClock {
public:
    explicit ScopedTaskClock(TaskClock &clock);
    ~ScopedTaskClock();
    ScopedTaskClock(const ScopedTaskClock &) = delete;
    ScopedTaskClock &operator=(const ScopedTaskClock &) = delete;

private:
    TaskClock *previous_;
};
