#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace Platform {

// Suspends for duration on TaskClock::shared(), then resumes on the calling thread, which
// must run a Qt event loop. Throws CancellationError at once when token is cancelled
// before or during the wait, and on the main thread when its tasks are ended
// (endDetachedTasks).
QCoro::Task<void> sleepFor(std::chrono::nanoseconds duration, CancellationToken token = {});
// The same wait, for pauses that a cancellation merely cuts short: it ends early instead of
// throwing. The end of the tasks still throws CancellationError, so that the task stops there.
QCoro::Task<void> pauseFor(std::chrono::nanoseconds duration, CancellationToken token = {});

}  // namespace Platform
