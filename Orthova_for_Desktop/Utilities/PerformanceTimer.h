#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Orthova {

// Measures how long a piece of work took, in whole milliseconds, for log lines ("%llu ms").
// A value: keep it in a variable; stopping it again moves the end forward.
class PerformanceTimer {
public:
    using Clock = std::chrono::steady_clock;
    using ReadClock = Clock::time_point (*)();

    // Starts now. Tests pass their own clock.
    explicit PerformanceTimer(ReadClock readClock = &Clock::now);

    // Sets the end to now and returns elapsedMilliseconds().
    std::uint64_t stop();
    // From start to end, the remainder dropped; 0 until stopped.
    std::uint64_t elapsedMilliseconds() const;

    Clock::time_point startTime() const { return m_startTime; }
    std::optional<Clock::time_point> endTime() const { return m_endTime; }

private:
    ReadClock m_readClock;
    Clock::time_point m_startTime;
    std::optional<Clock::time_point> m_endTime;
};

}  // namespace Orthova
