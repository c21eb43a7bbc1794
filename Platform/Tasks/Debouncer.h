#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// Collapses a burst of calls into one: only the last action runs, delay after the last call,
// on the context's thread. Use it on that thread. Reads TaskClock::shared().
class Debouncer {
public:
    Debouncer(std::chrono::milliseconds delay, QObject *context);
    ~Debouncer();
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    // Replaces the pending action with this one and restarts the wait.
    void call(std::function<void()> action);
    // Drops the pending action.
    void cancel();

private:
    std::chrono::milliseconds delay_;
    QPointer<QObject> context_;
    std::function<void()> action_;
    std::shared_ptr<TaskClock> clock_;
    std::optional<TimerId> timer_;
};

}  // namespace Platform
