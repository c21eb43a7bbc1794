#include "Platform/Tasks/Sleep.h"

#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QPointer>

#include <atomic>
#include <coroutine>
#include <memory>

namespace Platform {

namespace {
// Resumes the sleeper on its own thread when the timer fires or the token is cancelled,
// whichever comes first.
class SleepAwaiter {
public:
    SleepAwaiter(std::chrono::nanoseconds duration, CancellationToken token, QObject *context)
        : duration_(duration), token_(std::move(token)), context_(context) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> sleeper) {
        auto woken = std::make_shared<std::atomic<bool>>(false);
        clock_ = TaskClock::shared();
        timer_ = clock_->schedule(duration_, context_, [woken, sleeper] {
            if (!woken->exchange(true))
                sleeper.resume();
        });
        // Runs on the cancelling thread, so the sleeper resumes through its own thread. A
        // cancel after that thread's event loop has gone (an owner destroyed at exit) has
        // nowhere to resume the sleeper.
        registration_ = token_.onCancel([woken, sleeper, context = QPointer(context_)] {
            if (!woken->exchange(true) && context)
                resumeOn(context, sleeper);
        });
    }

    void await_resume() {
        clock_->cancel(timer_);
        registration_ = {};
    }

private:
    std::chrono::nanoseconds duration_;
    CancellationToken token_;
    QObject *context_;
    std::shared_ptr<TaskClock> clock_;
    TimerId timer_ = 0;
    CancellationRegistration registration_;
};
}  // namespace

QCoro::Task<void> sleepFor(std::chrono::nanoseconds duration, CancellationToken token) {
    token.throwIfCancelled();
    co_await SleepAwaiter(duration, token, currentThreadContext());
    token.throwIfCancelled();
}

QCoro::Task<void> pauseFor(std::chrono::nanoseconds duration, CancellationToken token) {
    try {
        co_await sleepFor(duration, std::move(token));
    } catch (const CancellationError &) {}
}

}  // namespace Platform
