#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

using namespace std::chrono_literals;

// A clock that moves only when the test says so.
PerformanceTimer::TimePoint fakeNow{};
PerformanceTimer::TimePoint readFakeClock() { return fakeNow; }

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

TEST(PerformanceTimer, RunsOnTheTaskClockByDefault) {
    auto clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    PerformanceTimer timer;
    EXPECT_EQ(timer.startTime(), clock->now());
    EXPECT_FALSE(timer.endTime());

    clock->advance(1500ms);
    EXPECT_EQ(timer.stop(), 1500u);
}

}  // namespace
