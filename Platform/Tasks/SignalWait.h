#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <coroutine>
#include <functional>
#include <memory>

namespace Platform {

namespace detail {
struct SignalWaitState;

// Resumes a coroutine awaiting a signal once, on its own thread: after the signal, through the
// event loop (the sender may be destroyed by the resumed task, never inside its own emission);
// once the sender is destroyed; or, on the main thread, inside the end of the tasks. Each path
// first cuts the others off, so a late signal never reaches a frame that has gone.
class SignalWait {
public:
    // Throws CancellationError when the main actor's tasks are ending. Caller's thread runs a Qt
    // event loop; sender lives on it.
    explicit SignalWait(QObject *sender);
    SignalWait(const SignalWait &) = delete;
    SignalWait &operator=(const SignalWait &) = delete;
    ~SignalWait();

    // Where the signal's slot runs, and what it calls.
    QObject *context() const;
    std::function<void()> arrival() const;
    // Keeps the signal's connection, to cut it once the wait is over.
    void watch(QMetaObject::Connection connection);

    // What the waiting coroutine awaits.
    struct Resumption {
        std::shared_ptr<SignalWaitState> state;

        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting);
        // Throws CancellationError unless the signal came.
        void await_resume();
    };
    Resumption resumed() const { return {state_}; }

private:
    std::shared_ptr<SignalWaitState> state_;
};
}  // namespace detail

// Waits for sender's next emission of signal and resumes on the calling thread, which must run
// a Qt event loop (sender lives on it). Connects inside the call, so that an emission between the
// call and the await (starting the job it waits for) still counts:
//     auto done = nextSignal(&job, &Job::finished);
//     job.start();
//     co_await done;
// Throws CancellationError when sender is destroyed first, and on the main thread when its tasks
// end (endDetachedTasks): the task then unwinds inside the end and frees what it holds.
template <typename Sender, typename Signal>
QCoro::Task<void> nextSignal(Sender *sender, Signal signal) {
    detail::SignalWait wait(sender);
    wait.watch(QObject::connect(sender, signal, wait.context(), wait.arrival()));
    co_await wait.resumed();
}

}  // namespace Platform
