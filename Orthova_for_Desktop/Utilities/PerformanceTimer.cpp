#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"

#include "Platform/Tasks/TaskClock.h"

namespace Orthova {

PerformanceTimer::TimePoint PerformanceTimer::taskClockNow() { return Platform::TaskClock::shared()->now(); }

PerformanceTimer::PerformanceTimer(ReadClock readClock) : m_readClock(readClock), m_startTime(readClock()) {}

std::uint64_t PerformanceTimer::stop() {
    m_endTime = m_readClock();
    return elapsedMilliseconds();
}

std::uint64_t PerformanceTimer::elapsedMilliseconds() const {
    if (!m_endTime || *m_endTime < m_startTime)
        return 0;
    return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(*m_endTime - m_startTime).count());
}

}  // namespace Orthova
