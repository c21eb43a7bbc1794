#pragma once

// Runs a job on an actor's thread and resumes the awaiting coroutine on its own thread
// (HopResume).

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/impl/HopResume.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace Platform::detail {

template <typename T>
struct TaskValue {
    using type = T;
    static constexpr bool isTask = false;
};

template <typename T>
struct TaskValue<QCoro::Task<T>> {
    using type = T;
    static constexpr bool isTask = true;
};

// What work() gives once awaited: R for work returning R or QCoro::Task<R>.
template <typename Work>
using WorkResult = typename TaskValue<std::invoke_result_t<Work &>>::type;

// Calls work and, when it returns a task, awaits it; the result of that.
template <typename Work>
QCoro::Task<WorkResult<Work>> awaitWork(Work &work) {
    if constexpr (TaskValue<std::invoke_result_t<Work &>>::isTask)
        co_return co_await work();
    else
        co_return work();
}

// The outcome of a job, carried from the job's thread back to its caller.
template <typename T>
struct HopOutcome {
    std::optional<T> value;
    std::exception_ptr error;

    T take() {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

template <>
struct HopOutcome<void> {
    std::exception_ptr error;

    void take() {
        if (error)
            std::rethrow_exception(error);
    }
};

// Runs on the actor's thread; work stays in this frame until its task has ended.
template <typename Work>
QCoro::Task<void> runHopJob(Work work, std::shared_ptr<HopOutcome<WorkResult<Work>>> outcome,
                            std::shared_ptr<HopResume> resume) {
    try {
        if constexpr (std::is_void_v<WorkResult<Work>>)
            co_await awaitWork(work);
        else
            outcome->value.emplace(co_await awaitWork(work));
    } catch (...) {
        outcome->error = std::current_exception();
    }
    resume->answer();
}

// Actor: what the job is posted to, with post(job) queuing it on its thread's event loop.
template <typename Actor, typename Work>
class ThreadHop {
public:
    // caller: an object on the awaiting thread.
    ThreadHop(Actor &actor, Work work, QObject *caller) : actor_(actor), work_(std::move(work)), caller_(caller) {}

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting) {
        resume_ = HopResume::start(caller_, awaiting);
        actor_.post([work = std::move(work_), outcome = outcome_, resume = resume_]() mutable {
            runHopJob(std::move(work), std::move(outcome), std::move(resume));
        });
    }

    WorkResult<Work> await_resume() {
        if (resume_->ended())
            throw CancellationError();
        return outcome_->take();
    }

private:
    Actor &actor_;
    Work work_;
    QObject *caller_;
    std::shared_ptr<HopOutcome<WorkResult<Work>>> outcome_ = std::make_shared<HopOutcome<WorkResult<Work>>>();
    std::shared_ptr<HopResume> resume_;
};

}  // namespace Platform::detail
