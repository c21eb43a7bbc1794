#pragma once

#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Tasks/impl/ThreadHop.h"

#include <QCoro/QCoroTask>
#include <QThreadPool>

#include <memory>
#include <type_traits>

namespace Platform {

// Runs work on a thread of Qt's global pool and resumes the caller on its own thread, which
// must run a Qt event loop. work returns a plain value, never a task: a pool thread has no
// event loop to await one on. Its exceptions reach the caller. For blocking work (file reads,
// unpacking) that must not hold up the caller's thread.
//
// Name work before the co_await when it owns what it captures: GCC 12 destroys a closure
// written inside a co_await expression twice.
//   auto read = [files = std::move(files)] { return readAll(files); };
//   const QString text = co_await runInBackground(std::move(read));
template <typename Work>
QCoro::Task<detail::WorkResult<Work>> runInBackground(Work work);

namespace detail {
// What ThreadHop posts background jobs to.
struct BackgroundQueue {
    template <typename Job>
    void post(Job job) {
        // The pool takes a copyable function; the job may hold move-only work.
        QThreadPool::globalInstance()->start([job = std::make_shared<Job>(std::move(job))] { (*job)(); });
    }
};
}  // namespace detail

template <typename Work>
QCoro::Task<detail::WorkResult<Work>> runInBackground(Work work) {
    static_assert(!detail::TaskValue<std::invoke_result_t<Work &>>::isTask,
                  "background work returns a value: a pool thread has no event loop to await a task on");
    detail::BackgroundQueue queue;
    co_return co_await detail::ThreadHop<detail::BackgroundQueue, Work>(queue, std::move(work), currentThreadContext());
}

}  // namespace Platform
