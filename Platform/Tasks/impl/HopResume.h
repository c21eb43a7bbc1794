#pragma once

// How a coroutine that awaits a job on another thread (ThreadHop) resumes, and how it ends with
// the main actor's tasks (endDetachedTasks).

#include "Platform/Tasks/Cancellation.h"

#include <QPointer>

#include <coroutine>
#include <memory>
#include <mutex>

namespace Platform::detail {

// Resumes the awaiting coroutine once, on its own thread: with the job's outcome through its
// event loop, or, when it awaits on the main thread and the tasks end, inside the end. The end
// resumes it only once the job has answered: until then the job may still use what the
// coroutine holds. An answer after the end still resumes it through its event loop, or at the
// next end when that loop does not run again (the end of the program). Thread-safe.
class HopResume : public std::enable_shared_from_this<HopResume> {
public:
    // On the awaiting thread, as the coroutine suspends; caller lives on that thread.
    static std::shared_ptr<HopResume> start(QObject *caller, std::coroutine_handle<> awaiting);

    // On the job's thread, once its outcome is set.
    void answer();
    // True when the tasks ended before the coroutine resumed: the awaiter then throws
    // CancellationError instead of handing over the outcome.
    bool ended() const;

private:
    HopResume(QObject *caller, std::coroutine_handle<> awaiting);

    void watchEnd(const CancellationToken &lifetime);
    void endReached();
    void resumeFromLoop();

    mutable std::mutex mutex_;
    const QPointer<QObject> caller_;
    const std::coroutine_handle<> awaiting_;
    bool answered_ = false;
    bool ended_ = false;
    bool resumed_ = false;
    CancellationRegistration atEnd_;
};

}  // namespace Platform::detail
