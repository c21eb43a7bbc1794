#include "JavascriptRuntime/impl/TimerAPI.h"

#include <QUuid>

#include <climits>
#include <cmath>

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
    // Only objects are called: a text or number callback fires nothing.
    m_timers->schedule(id, repeats, timerInterval(delay), [callback] {
        if (callback.isObject())
            callback.call({});
    });
    return id;
}

void TimerAPI::clear(const QString &id) { m_timers->clear(id); }

}  // namespace JavascriptRuntime
