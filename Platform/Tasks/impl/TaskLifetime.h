#pragma once

// The end of every task at the end of the program or of a test case (endDetachedTasks): a
// cancellation that each sleep waits on beside its own token.

#include "Platform/Tasks/Cancellation.h"

#include <coroutine>

class QObject;

namespace Platform::detail {

class TaskLifetime {
public:
    // The token of the current lifetime: cancelled when the tasks are ended. Thread-safe.
    static CancellationToken token();
    // Cancels the current lifetime: every sleep waiting on it wakes, and a sleep begun after it
    // ends at once. Thread-safe.
    static void end();
    // For a sleeper the end woke: one of the ending thread waits for resumeWoken, which resumes
    // it without running anything else of that thread's event loop; one of another thread
    // resumes through its own loop. Called on the ending thread.
    static void wake(QObject *context, std::coroutine_handle<> sleeper);
    // Resumes the ending thread's woken sleepers.
    static void resumeWoken();
    // Starts a new lifetime for the tasks after the end (the next case of a test program).
    // Thread-safe.
    static void renew();
};

}  // namespace Platform::detail
