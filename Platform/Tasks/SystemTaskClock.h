#pragma once

#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/TaskTimer.h"

#include <memory>

namespace Platform {

// Real time: steady_clock, system_clock and precise single-shot QTimers. A delay longer than a QTimer can
// wait (about 24.8 days) is cut to that longest wait.
class SystemTaskClock final : public TaskClock {
public:
    SystemTaskClock();
    ~SystemTaskClock() override;

    std::chrono::steady_clock::time_point now() const override;
    std::chrono::system_clock::time_point wallNow() const override;
    TimerId schedule(std::chrono::nanoseconds delay, QObject *context, std::function<void()> fire) override;
    void cancel(TimerId timer) override;
    // One QTimer, restarted for each wait.
    std::unique_ptr<TaskTimer> makeTimer(QObject *context, std::function<void()> fire) override;
    void blockFor(std::chrono::nanoseconds duration) override;

private:
    struct Registry;
    std::shared_ptr<Registry> registry_;
};

}  // namespace Platform
