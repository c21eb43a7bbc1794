#include "JavascriptRuntime/TimerAPI.h"

#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/TaskClock.h"

#include <QUuid>

#include <climits>
#include <cmath>

using namespace Platform;

namespace JavascriptRuntime {

namespace {
// Absent, negative and non-numeric delays count as 0; beyond what a timer holds, the most it holds.
std::chrono::milliseconds timerInterval(double delay) {
    if (std::isnan(delay) || delay <= 0)
        return std::chrono::milliseconds::zero();
    return std::chrono::milliseconds(delay >= double(INT_MAX) ? INT_MAX : int(std::ceil(delay)));
}

double delayArgument(const JSNativeCall &call) { return call.arguments.size() > 1 ? call.arguments[1].toDouble() : 0; }
}  // namespace

// One timer, held by its pending call on the clock (which keeps the callback alive) and by
// the TimerAPI's table while that still exists.
struct TimerAPI::Timer {
    QString id;
    JSValue callback;
    bool repeats;
    std::chrono::milliseconds interval;
    QObject *context;
    // Weak: a pending call must not keep a clock that a test has let go of.
    std::weak_ptr<TaskClock> clock;
    std::weak_ptr<TimerAPI> owner;
    TimerId pending = 0;
    bool cleared = false;
};

void TimerAPI::install(JSContext &context) {
    const auto strong = shared_from_this();
    const std::weak_ptr<TimerAPI> weak = strong;
    const auto setter = [strong](bool repeats) {
        return JSNativeFunction([strong, repeats](const JSNativeCall &call) -> std::optional<JSValue> {
            return JSValue::make(strong->schedule(call.argument(0), repeats, delayArgument(call)), call.context);
        });
    };
    const JSNativeFunction clearer = [weak](const JSNativeCall &call) -> std::optional<JSValue> {
        if (const auto timers = weak.lock())
            timers->clear(call.argument(0).toString());
        return std::nullopt;
    };
    context.setObject(setter(false), QStringLiteral("setTimeout"));
    context.setObject(setter(true), QStringLiteral("setInterval"));
    context.setObject(clearer, QStringLiteral("clearTimeout"));
    context.setObject(clearer, QStringLiteral("clearInterval"));
}

QString TimerAPI::schedule(const JSValue &callback, bool repeats, double delay) {
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // On the actor the timers fire on its thread object, so none outlives the thread.
    JSActor &actor = JSActor::shared();
    QObject *context = actor.isCurrent() ? actor.context() : currentThreadContext();
    auto timer = std::make_shared<Timer>(
        Timer{id, callback, repeats, timerInterval(delay), context, TaskClock::shared(), weak_from_this()});
    m_timers.emplace(id, timer);
    start(timer);
    return id;
}

void TimerAPI::start(const std::shared_ptr<Timer> &timer) {
    if (const auto clock = timer->clock.lock())
        timer->pending = clock->schedule(timer->interval, timer->context, [timer] { fire(timer); });
}

void TimerAPI::fire(const std::shared_ptr<Timer> &timer) {
    if (timer->callback.isObject())
        timer->callback.call({});
    // The callback may have cleared its own timer.
    if (timer->cleared)
        return;
    if (timer->repeats)
        start(timer);
    else if (const auto timers = timer->owner.lock())
        timers->m_timers.erase(timer->id);  // the callback goes when the clock drops the fired call
}

void TimerAPI::clear(const QString &id) {
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    const std::shared_ptr<Timer> timer = std::move(found->second);
    m_timers.erase(found);
    timer->cleared = true;
    if (const auto clock = timer->clock.lock())
        clock->cancel(timer->pending);
}

}  // namespace JavascriptRuntime
