#pragma once

#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace JavascriptRuntime {

// The timers of one script host, by the ids its scripts hold. A timer runs on
// TaskClock::shared() (the clock in use when it is set) and fires from the event loop of the
// thread that set it (on the JSActor, the actor's thread object, so none outlives the thread),
// never inside the call that set it. A one-shot leaves the table before it fires and an
// interval is set again before it fires, so a callback may clear its own timer.
//
// A timer keeps its fire (and what that holds) until a one-shot has fired or the timer is
// cleared. Timers outlive the table: they go on firing without it. Hold it in a shared_ptr.
template <typename Id>
class ScriptTimers : public std::enable_shared_from_this<ScriptTimers<Id>> {
public:
    // Starts a timer that calls fire after interval, and then every interval when repeats.
    void schedule(Id id, bool repeats, std::chrono::milliseconds interval, std::function<void()> fire) {
        Platform::JSActor &actor = *Platform::JSActor::shared();
        QObject *context = actor.isCurrent() ? actor.context() : Platform::currentThreadContext();
        auto timer = std::make_shared<Timer>(Timer{id, repeats, interval, std::move(fire), context,
                                                   Platform::TaskClock::shared(), this->weak_from_this()});
        m_timers.emplace(std::move(id), timer);
        start(timer);
    }

    // Stops the timer of id, of either kind; an unknown id does nothing.
    void clear(const Id &id) {
        const auto found = m_timers.find(id);
        if (found == m_timers.end())
            return;
        const std::shared_ptr<Timer> timer = std::move(found->second);
        m_timers.erase(found);
        if (const auto clock = timer->clock.lock())
            clock->cancel(timer->pending);
    }

    // Whether id names a timer still pending (one-shot) or running (interval).
    bool holds(const Id &id) const { return m_timers.contains(id); }

private:
    // Held by its pending call on the clock, and by the table while that still exists.
    struct Timer {
        Id id;
        bool repeats;
        std::chrono::milliseconds interval;
        std::function<void()> fire;
        QObject *context;
        // Weak: a pending call must not keep a clock that a test has let go of.
        std::weak_ptr<Platform::TaskClock> clock;
        std::weak_ptr<ScriptTimers> owner;
        Platform::TimerId pending = 0;
    };

    static void start(const std::shared_ptr<Timer> &timer) {
        if (const auto clock = timer->clock.lock())
            timer->pending = clock->schedule(timer->interval, timer->context, [timer] { fire(timer); });
    }

    static void fire(const std::shared_ptr<Timer> &timer) {
        if (timer->repeats)
            start(timer);
        else if (const auto owner = timer->owner.lock())
            owner->m_timers.erase(timer->id);
        timer->fire();
    }

    std::map<Id, std::shared_ptr<Timer>> m_timers;
};

}  // namespace JavascriptRuntime
