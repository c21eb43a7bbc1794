#pragma once

#include "JavascriptRuntime/JSContext.h"
#include "JavascriptRuntime/impl/ScriptTimers.h"

#include <QString>

#include <memory>

namespace JavascriptRuntime {

// The browser timer globals of one context: setTimeout, setInterval, clearTimeout and
// clearInterval. Timers run on TaskClock::shared() (the clock in use when they are set) and
// fire on the thread that scheduled them, the JSActor thread.
//
// A timer keeps its callback (and so its context) alive until a one-shot timer has fired or
// the timer is cleared. Timers outlive this object: they go on firing without it.
class TimerAPI : public std::enable_shared_from_this<TimerAPI> {
public:
    // Sets the four globals, in the order setTimeout, setInterval, clearTimeout,
    // clearInterval. The setters keep this object alive; the clearers do not.
    void install(JSContext &context);

    // Starts a timer that calls callback (when it is an object) after delay milliseconds, and
    // then every delay milliseconds when repeats. Returns its id, a new upper-case UUID text.
    QString schedule(const JSValue &callback, bool repeats, double delay);
    // Stops the timer of id, of either kind; an unknown id does nothing.
    void clear(const QString &id);

    // Whether id names a timer still pending (one-shot) or running (interval).
    bool holdsTimer(const QString &id) const { return m_timers->holds(id); }

private:
    std::shared_ptr<ScriptTimers<QString>> m_timers = std::make_shared<ScriptTimers<QString>>();
};

}  // namespace JavascriptRuntime
