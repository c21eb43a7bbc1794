#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QObject;

namespace Platform {

// A timer made once and set again and again, for a caller that waits many times a second (the
// frame clock): a start makes nothing new. Made by TaskClock::makeTimer, used on its context's
// thread only; nothing is called once it or its context is gone.
class TaskTimer {
public:
    virtual ~TaskTimer() = default;

    // Calls the timer's function once, delay from now (never inline), in place of a wait not yet ended.
    virtual void start(std::chrono::nanoseconds delay) = 0;
    // Calls it every period, the first a period from now, until stopped or started again. Real
    // time waits whole milliseconds, rounded down: a caller that counts frames reads the clock.
    virtual void startRepeating(std::chrono::nanoseconds period) = 0;
    virtual void stop() = 0;
    virtual bool isRepeating() const = 0;
};

}  // namespace Platform
