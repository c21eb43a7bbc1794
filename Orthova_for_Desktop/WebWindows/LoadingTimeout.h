#pragma once

#include "Platform/Tasks/Cancellation.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Orthova {

// A loading view's time-out: a main-actor task that waits 30 seconds on the task clock, then
// runs `expired`; when it was cancelled in the meantime it runs `cancelled` instead (a
// cancelled wait ends early). At most one runs: starting cancels the one before. Destroying the
// time-out ends its task without either. Main thread.
class LoadingTimeout {
public:
    static constexpr std::chrono::seconds duration{30};

    LoadingTimeout(std::function<void()> cancelled, std::function<void()> expired);
    ~LoadingTimeout();
    LoadingTimeout(const LoadingTimeout &) = delete;
    LoadingTimeout &operator=(const LoadingTimeout &) = delete;

    void start();
    // Cancels the running time-out, if any.
    void cancel();
    // Whether a time-out has been started and neither cancelled nor expired.
    bool isRunning() const { return m_running.has_value(); }

private:
    struct Handlers {
        std::function<void()> cancelled;
        std::function<void()> expired;
    };

    std::shared_ptr<Handlers> m_handlers;
    std::optional<Platform::CancellationSource> m_running;
};

}  // namespace Orthova
