#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QPointer>

#include <map>
#include <mutex>

namespace Platform {

// Time that moves only when a test says so. Install it with
//     ScopedService<TaskClock> install(TaskClock::slot(), clock);
// Both readings start at the real time of construction and advance together.
class VirtualTaskClock final : public TaskClock {
public:
    VirtualTaskClock();

    std::chrono::steady_clock::time_point now() const override;
    std::chrono::system_clock::time_point wallNow() const override;
    TimerId schedule(std::chrono::nanoseconds delay, QObject *context, std::function<void()> fire) override;
    void cancel(TimerId timer) override;
    void blockFor(std::chrono::nanoseconds duration) override;

    // Moves time forward by step and fires every call that falls due, in deadline order
    // (calls with one deadline in the order they were scheduled), with now() at each call's
    // deadline. Each call is queued on its context's event loop, and it has run, together
    // with the events it posted and the due calls it scheduled, when advance returns.
    void advance(std::chrono::nanoseconds step);
    // Sets the calendar reading, forward or back, as a user setting the system time would;
    // steady time and scheduled calls do not move.
    void setWallNow(std::chrono::system_clock::time_point wallNow);

private:
    struct Call {
        std::chrono::steady_clock::time_point deadline;
        QPointer<QObject> context;
        std::function<void()> fire;
    };

    bool takeNextDue(std::chrono::steady_clock::time_point until, Call &due);
    // Moves both readings forward to time; called with mutex_ held.
    void moveTo(std::chrono::steady_clock::time_point time);

    mutable std::mutex mutex_;
    std::chrono::steady_clock::time_point now_;
    std::chrono::system_clock::time_point wallNow_;
    TimerId nextId_ = 1;
    std::map<TimerId, Call> calls_;
};

}  // namespace Platform
