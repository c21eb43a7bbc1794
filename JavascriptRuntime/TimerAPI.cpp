#include "JavascriptRuntime/TimerAPI.h"

#include "Platform/Tasks/JSActor.h"

#include <QUuid>

#include <climits>
#include <cmath>

namespace {
// Absent, negative and non-numeric delays count as 0; beyond what a timer holds, the most it holds.
int timerInterval(double delay) {
    if (std::isnan(delay) || delay <= 0)
        return 0;
    return delay >= double(INT_MAX) ? INT_MAX : int(std::ceil(delay));
}

double delayArgument(const JSNativeCall &call) {
    return call.arguments.size() > 1 ? call.arguments[1].toDouble() : 0;
}
}  // namespace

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
    // On the actor the timers belong to its thread object, so none outlives the thread.
    QObject *owner = JSActor::shared().isCurrent() ? JSActor::shared().context() : nullptr;
    auto *timer = new QTimer(owner);
    timer->setSingleShot(!repeats);
    timer->setInterval(timerInterval(delay));
    QObject::connect(timer, &QTimer::timeout, timer,
                     [weak = weak_from_this(), callback, id, repeats, timer] {
                         if (callback.isObject())
                             callback.call({});
                         if (const auto timers = weak.lock())
                             timers->fired(id, repeats, timer);
                         else if (!repeats)
                             timer->deleteLater();
                     });
    m_timers.emplace(id, timer);
    timer->start();
    return id;
}

void TimerAPI::fired(const QString &id, bool repeats, QTimer *timer) {
    if (repeats)
        return;
    m_timers.erase(id);
    // Dropping the timer drops the callback it holds.
    timer->deleteLater();
}

void TimerAPI::clear(const QString &id) {
    const auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    const QPointer<QTimer> timer = found->second;
    m_timers.erase(found);
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
}
