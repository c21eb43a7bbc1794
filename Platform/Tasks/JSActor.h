#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/Tasks/impl/ThreadHop.h"

#include <QObject>
#include <QThread>

#include <atomic>
#include <optional>
#include <type_traits>

namespace Platform {

// The one thread that owns every JavaScript context, with its own Qt event loop. Jobs run one
// at a time; while a job awaits, the actor runs other jobs.
//
// Objects owned by the actor must be destroyed on its thread (children of context() are).
// The thread is stopped and joined when the application object is destroyed, or at process
// exit if there never was one; jobs queued after that never run.
class JSActor : public SharedService<JSActor> {
public:
    // The process's one actor, made on first use of shared() (thread-safe): the program installs
    // none.
    static std::shared_ptr<JSActor> makeStandIn();
    ~JSActor();

    // An object living on the actor's thread.
    QObject *context() const;
    // True when called on the actor's thread.
    bool isCurrent() const;
    // False once the actor has stopped at exit; work queued from then on never runs.
    bool isRunning() const;

    // Runs work on the actor and resumes the caller on its own thread, which must run a Qt
    // event loop. work returns a value or a QCoro::Task, which is awaited on the actor; its
    // exceptions reach the caller. Called on the actor, work runs without a hop.
    template <typename Work>
    QCoro::Task<detail::WorkResult<Work>> run(Work work);
    // Runs work on the actor and blocks the calling thread until it returns, with no event
    // loop running meanwhile, so a synchronous caller is never re-entered; inline when called
    // on the actor. Its exceptions reach the caller. work must not wait for the calling thread.
    template <typename Work>
    std::invoke_result_t<Work &> runBlocking(Work work);
    // Runs release on the actor, where what it captured is destroyed too: inline when called
    // there, queued otherwise. Once the actor has stopped at exit, release is kept unrun for
    // the rest of the process rather than run or destroyed off the actor's thread.
    template <typename Release>
    void release(Release release);
    // Queues job to run on the actor's event loop, never inline, and does not wait for it.
    // Use it while isRunning().
    template <typename Job>
    void post(Job job) {
        QMetaObject::invokeMethod(context_, std::move(job), Qt::QueuedConnection);
    }

private:
    JSActor();
    JSActor(const JSActor &) = delete;
    JSActor &operator=(const JSActor &) = delete;

    static void stopShared();
    void stop();

    QThread thread_;
    QObject *context_;
    std::atomic<bool> running_{true};
};

template <typename Work>
QCoro::Task<detail::WorkResult<Work>> JSActor::run(Work work) {
    if (isCurrent())
        co_return co_await detail::awaitWork(work);
    co_return co_await detail::ThreadHop<JSActor, Work>(*this, std::move(work), currentThreadContext());
}

template <typename Work>
std::invoke_result_t<Work &> JSActor::runBlocking(Work work) {
    using Value = std::invoke_result_t<Work &>;
    if (isCurrent())
        return work();
    detail::HopOutcome<Value> outcome;
    QMetaObject::invokeMethod(
        context_,
        [&] {
            try {
                if constexpr (std::is_void_v<Value>)
                    work();
                else
                    outcome.value.emplace(work());
            } catch (...) {
                outcome.error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    return outcome.take();
}

template <typename Release>
void JSActor::release(Release release) {
    if (isCurrent())
        release();
    else if (isRunning())
        // Qt lets go of a queued call's functor where its last reference drops, which may be the
        // posting thread once the actor ran it: the captures leave the functor inside the call.
        post([release = std::optional<Release>(std::move(release))]() mutable {
            Release owned = std::move(*release);
            release.reset();
            owned();
        });
    else
        new Release(std::move(release));
}

}  // namespace Platform
