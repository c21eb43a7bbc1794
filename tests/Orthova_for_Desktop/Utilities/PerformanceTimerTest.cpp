#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

using namespace std::chrono_literals;

// A clock that moves only when the test says so.
PerformanceTimer::Clock::time_point fakeNow{};
PerformanceTimer::Clock::time_point readFakeClock() { return fakeNow; }

TEST(PerformanceTimer, CountsWholeMillisecondsFromStartToStop) {
    PerformanceTimer timer(&readFakeClock);
    fakeNow += 1999900ns;
    EXPECT_EQ(timer.elapsedMilliseconds(), 0u);  // not stopped yet

    EXPECT_EQ(timer.stop(), 1u);
    EXPECT_EQ(timer.elapsedMilliseconds(), 1u);
    EXPECT_EQ(timer.endTime(), fakeNow);

    fakeNow += 3ms;
    EXPECT_EQ(timer.elapsedMilliseconds(), 1u);  // the end stays until the next stop
    EXPECT_EQ(timer.stop(), 4u);
}

TEST(PerformanceTimer, RunsOnTheSteadyClockByDefault) {
    PerformanceTimer timer;
    EXPECT_LE(timer.startTime(), std::chrono::steady_clock::now());
    EXPECT_FALSE(timer.endTime());
    EXPECT_LT(timer.stop(), 1000u);
}

}  // namespace
