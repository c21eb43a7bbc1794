#include "Platform/Tasks/Debouncer.h"

namespace Platform {

Debouncer::Debouncer(std::chrono::milliseconds delay, QObject *context) : delay_(delay), context_(context) {}

Debouncer::~Debouncer() { cancel(); }

void Debouncer::call(std::function<void()> action) {
    cancel();
    if (!context_)
        return;
    action_ = std::move(action);
    clock_ = TaskClock::shared();
    timer_ = clock_->schedule(delay_, context_, [this] {
        timer_.reset();
        std::exchange(action_, {})();
    });
}

void Debouncer::cancel() {
    if (timer_)
        clock_->cancel(*std::exchange(timer_, std::nullopt));
    action_ = nullptr;
}

}  // namespace Platform
