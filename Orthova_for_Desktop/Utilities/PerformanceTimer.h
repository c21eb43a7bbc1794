#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Orthova {

// Measures how long a piece of work took, in whole milliseconds, for log lines ("%llu ms").
// A value: keep it in a variable; stopping it again moves the end forward.
class PerformanceTimer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using ReadClock = TimePoint (*)();

    // Starts now, on the task clock unless another clock is given.
    explicit PerformanceTimer(ReadClock readClock = &taskClockNow);

    // Sets the end to now and returns elapsedMilliseconds().
    std::uint64_t stop();
    // From start to end, the remainder dropped; 0 until stopped.
    std::uint64_t elapsedMilliseconds() const;

    TimePoint startTime() const { return m_startTime; }
    std::optional<TimePoint> endTime() const { return m_endTime; }

private:
    static TimePoint taskClockNow();

    ReadClock m_readClock;
    TimePoint m_startTime;
    std::optional<TimePoint> m_endTime;
};

}  // namespace Orthova
