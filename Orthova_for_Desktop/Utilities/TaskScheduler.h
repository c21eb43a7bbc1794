#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <chrono>
#include <functional>
#include <optional>

namespace Orthova {

// Runs one action after a delay on the main thread; a new schedule replaces the waiting one.
// Use it from the main thread. The waiting task owns its action, so dropping the scheduler
// neither cancels the task nor leaves it pointing at the scheduler.
class TaskScheduler {
public:
    // Cancels the waiting action, if any, and runs action after seconds (see scheduledDelay).
    void runAfterDelay(double seconds, std::function<void()> action);
    // Cancels the waiting action, if any; a cancelled wait logs at debug level.
    void cancel();

private:
    std::optional<Platform::CancellationSource> m_task;
};

// A delay in seconds as a wait: whole nanoseconds, the fraction dropped. A negative or NaN
// delay counts as 0, one too long for the type waits the longest representable time.
std::chrono::nanoseconds scheduledDelay(double seconds);

}  // namespace Orthova
