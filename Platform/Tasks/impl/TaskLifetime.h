#pragma once

// The end of the main actor's tasks at the end of the program or of a test case
// (endDetachedTasks): a cancellation that each sleep on the main thread waits on beside its own
// token.

#include "Platform/Tasks/Cancellation.h"

#include <coroutine>

namespace Platform::detail {

class TaskLifetime {
public:
    // The token of the current lifetime: cancelled when the tasks are ended. Thread-safe.
    static CancellationToken token();
    // Cancels the current lifetime: every sleep waiting on it wakes, and a sleep begun after it
    // ends at once. Main thread.
    static void end();
    // Keeps a coroutine the end woke for resumeWoken, which resumes it on the main thread.
    // Thread-safe.
    static void wake(std::coroutine_handle<> sleeper);
    // Resumes the woken sleepers, without running anything else of the event loop. Main thread.
    static void resumeWoken();
    // Starts a new lifetime for the tasks after the end (the next case of a test program).
    // Thread-safe.
    static void renew();
};

}  // namespace Platform::detail
