#pragma once

#include <chrono>
#include <optional>

namespace Orthova {

// Counts taps in a row on the footer's heart: a tap within the interval of the one before
// continues the row, a later one starts a new row. The fifth tap of a row completes it and the
// next starts afresh.
class HeartTapCounter {
public:
    static constexpr int tapsToToggle = 5;

    explicit HeartTapCounter(std::chrono::milliseconds interval) : m_interval(interval) {}

    // Whether this tap completes a row.
    bool tap(std::chrono::steady_clock::time_point at);

private:
    std::chrono::milliseconds m_interval;
    std::optional<std::chrono::steady_clock::time_point> m_lastTap;
    int m_count = 0;
};

}  // namespace Orthova
