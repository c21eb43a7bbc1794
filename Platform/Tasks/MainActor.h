#pragma once

#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Tasks/impl/ThreadHop.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <functional>

namespace Platform {

// The main thread is the main actor: UI state and controllers live there.

// True on the main thread.
bool isOnMainActor();

// Queues work to start on the main thread's event loop (never inline, also when called on
// the main thread) and lets the task run on its own. An exception that escapes the task is
// logged as an error; a CancellationError ends it quietly.
void startOnMainActor(std::function<QCoro::Task<void>()> work);
// Starts work inside this call, in the caller's turn of the main thread's event loop, and lets
// the task run on its own; its errors end as startOnMainActor's do. Main thread.
void startNowOnMainActor(std::function<QCoro::Task<void>()> work);

// Ends the main actor's tasks still under way, at the end of the program (once its event loop
// has returned) or of a test case: every sleep and pause still waiting on the main thread throws
// CancellationError, as does one begun there until this returns, and its task unwinds inside the
// call (nothing else of the event loop runs); work queued with startOnMainActor before the end
// never starts, and its captures go inside the call. A task awaiting another thread's job throws
// CancellationError once the job has answered: inside the call when the answer is already there,
// else when it comes (through the event loop, or at the next end). A wait for a signal
// (nextSignal: a network reply, a process, a page) throws CancellationError inside the call. Each
// task so frees what it holds. Tasks started afterwards run as before. Other threads' tasks end
// with their actor. Main thread.
void endDetachedTasks();

// Runs work on the main thread and resumes the caller on its own thread, which must run a Qt
// event loop (the JSActor thread, say). work returns a value or a QCoro::Task, which is
// awaited on the main thread; its exceptions reach the caller. Called on the main thread,
// work runs without a hop.
template <typename Work>
QCoro::Task<detail::WorkResult<Work>> runOnMainActor(Work work);

namespace detail {
// What ThreadHop posts the main actor's jobs to.
struct MainActorQueue {
    template <typename Job>
    void post(Job job) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(job), Qt::QueuedConnection);
    }
};
}  // namespace detail

template <typename Work>
QCoro::Task<detail::WorkResult<Work>> runOnMainActor(Work work) {
    if (isOnMainActor())
        co_return co_await detail::awaitWork(work);
    detail::MainActorQueue queue;
    co_return co_await detail::ThreadHop<detail::MainActorQueue, Work>(queue, std::move(work), currentThreadContext());
}

}  // namespace Platform
