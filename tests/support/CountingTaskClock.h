#pragma once

#include "Platform/Tasks/VirtualTaskClock.h"

#include <atomic>
#include <memory>

namespace TestSupport {

// Virtual time that counts the calls scheduled on it: each is one wake-up of the program's
// event loop, so a count over a stretch of idle time tells how often the idle program wakes.
class CountingTaskClock final : public Platform::TaskClock {
public:
    std::shared_ptr<Platform::VirtualTaskClock> time = std::make_shared<Platform::VirtualTaskClock>();
    std::atomic<int> scheduled{0};

    std::chrono::steady_clock::time_point now() const override { return time->now(); }
    std::chrono::system_clock::time_point wallNow() const override { return time->wallNow(); }
    Platform::TimerId schedule(std::chrono::nanoseconds delay, QObject *context, std::function<void()> fire) override {
        ++scheduled;
        return time->schedule(delay, context, std::move(fire));
    }
    void cancel(Platform::TimerId timer) override { time->cancel(timer); }
    void blockFor(std::chrono::nanoseconds duration) override { time->blockFor(duration); }

    // The calls scheduled while time moves on by step.
    int wakeUpsDuring(std::chrono::nanoseconds step) {
        const int before = scheduled;
        time->advance(step);
        return scheduled - before;
    }
};

}  // namespace TestSupport
