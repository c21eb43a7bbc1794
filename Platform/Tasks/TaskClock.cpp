#include "Platform/Tasks/TaskClock.h"

#include "Platform/Tasks/SystemTaskClock.h"

#include <atomic>

namespace {
std::atomic<TaskClock *> installedClock{nullptr};

TaskClock &systemClock() {
    // Never destroyed: timers may still fire while static objects are torn down.
    static auto *clock = new SystemTaskClock;
    return *clock;
}
}  // namespace

TaskClock &TaskClock::current() {
    TaskClock *installed = installedClock.load(std::memory_order_acquire);
    return installed ? *installed : systemClock();
}

ScopedTaskClock::ScopedTaskClock(TaskClock &clock)
    : previous_(installedClock.exchange(&clock, std::memory_order_acq_rel)) {}

ScopedTaskClock::~ScopedTaskClock() {
    installedClock.store(previous_, std::memory_order_release);
}
