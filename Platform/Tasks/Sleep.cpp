#include "Platform/Tasks/Sleep.h"

#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Tasks/impl/TaskLifetime.h"

#include <QMetaObject>
#include <QPointer>

#include <atomic>
#include <coroutine>
#include <memory>

namespace Platform {

namespace {
// How far a sleeper is on its way back.
enum class Stage {
    asleep,
    // A cancelled token's resume waits in the sleeper's event loop.
    posted,
    resumed,
};

// Resumes the sleeper on its own thread when the timer fires, the token is cancelled or (on the
// main thread) the tasks' lifetime ends, whichever comes first. The end of the lifetime also
// takes over a token's resume that has not run yet: no event loop may run after it.
class SleepAwaiter {
public:
    SleepAwaiter(std::chrono::nanoseconds duration, CancellationToken token, CancellationToken lifetime,
                 QObject *context)
        : duration_(duration), token_(std::move(token)), lifetime_(std::move(lifetime)), context_(context) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> sleeper) {
        auto stage = std::make_shared<std::atomic<Stage>>(Stage::asleep);
        clock_ = TaskClock::shared();
        timer_ = clock_->schedule(duration_, context_, [stage, sleeper] {
            if (stage->exchange(Stage::resumed) != Stage::resumed)
                sleeper.resume();
        });
        // Runs on the cancelling thread, so the sleeper resumes through its own thread. A
        // cancel after that thread's event loop has gone (an owner destroyed at exit) has
        // nowhere to resume the sleeper.
        registration_ = token_.onCancel([stage, sleeper, context = QPointer(context_)] {
            Stage asleep = Stage::asleep;
            if (!context || !stage->compare_exchange_strong(asleep, Stage::posted))
                return;
            QMetaObject::invokeMethod(
                context,
                [stage, sleeper] {
                    if (stage->exchange(Stage::resumed) == Stage::posted)
                        sleeper.resume();
                },
                Qt::QueuedConnection);
        });
        lifetimeRegistration_ = lifetime_.onCancel([stage, sleeper] {
            if (stage->exchange(Stage::resumed) != Stage::resumed)
                detail::TaskLifetime::wake(sleeper);
        });
    }

    void await_resume() {
        clock_->cancel(timer_);
        registration_ = {};
        lifetimeRegistration_ = {};
    }

private:
    std::chrono::nanoseconds duration_;
    CancellationToken token_;
    CancellationToken lifetime_;
    QObject *context_;
    std::shared_ptr<TaskClock> clock_;
    TimerId timer_ = 0;
    CancellationRegistration registration_;
    CancellationRegistration lifetimeRegistration_;
};

// The main actor's tasks end with the program or the test case; other threads' with their actor.
CancellationToken lifetimeHere() { return isOnMainActor() ? detail::TaskLifetime::token() : CancellationToken(); }
}  // namespace

QCoro::Task<void> sleepFor(std::chrono::nanoseconds duration, CancellationToken token) {
    const CancellationToken lifetime = lifetimeHere();
    token.throwIfCancelled();
    lifetime.throwIfCancelled();
    co_await SleepAwaiter(duration, token, lifetime, currentThreadContext());
    token.throwIfCancelled();
    lifetime.throwIfCancelled();
}

QCoro::Task<void> pauseFor(std::chrono::nanoseconds duration, CancellationToken token) {
    const CancellationToken lifetime = lifetimeHere();
    try {
        co_await sleepFor(duration, std::move(token));
    } catch (const CancellationError &) {
        // The end of the tasks ends the task too, instead of letting it go on as after a pause.
        if (lifetime.isCancelled())
            throw;
    }
}

}  // namespace Platform
