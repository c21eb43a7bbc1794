#include "Orthova_for_Desktop/AICursor/impl/EventThrottle.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Platform;
using Orthova::EventThrottle;
using ScreenOverlay::DisplayLinkTimer;

namespace {

class EventThrottleTest : public testing::Test {
protected:
    void frame() { clock->advance(16667us); }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    ScopedService<DisplayLinkTimer> installTimer{DisplayLinkTimer::slot(),
                                                 std::make_shared<DisplayLinkTimer>([] { return 60.0; })};
    std::unique_ptr<EventThrottle> throttle = std::make_unique<EventThrottle>();
    int runs = 0;
};

TEST_F(EventThrottleTest, ActsOncePerFrameAndOnlyAfterATick) {
    throttle->scheduleFrames([this] { ++runs; });
    frame();
    EXPECT_EQ(runs, 0) << "no tick, nothing";
    for (int tick = 0; tick < 10; ++tick)
        throttle->recordTick();
    frame();
    EXPECT_EQ(runs, 1);
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(throttle->tickRecorded());
}

TEST_F(EventThrottleTest, ATickRecordedByTheActionIsCleared) {
    throttle->scheduleFrames([this] {
        ++runs;
        throttle->recordTick();
    });
    throttle->recordTick();
    frame();
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(throttle->tickRecorded());
}

TEST_F(EventThrottleTest, AnIdleThrottleHoldsNoFrameAndATickWakesIt) {
    int afterFrames = 0;
    bool keepGoing = true;
    throttle->scheduleFrames([this] { ++runs; },
                             [&] {
                                 ++afterFrames;
                                 if (keepGoing)
                                     throttle->recordTick();
                             });
    EXPECT_FALSE(DisplayLinkTimer::shared()->isTicking()) << "nothing recorded yet";
    throttle->recordTick();
    EXPECT_TRUE(DisplayLinkTimer::shared()->isTicking());
    frame();
    frame();
    EXPECT_EQ(runs, 2) << "afterFrame's tick keeps it going";
    keepGoing = false;
    frame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(afterFrames, 3);
    EXPECT_FALSE(DisplayLinkTimer::shared()->isTicking()) << "asleep after a frame without a tick";

    throttle->recordTick();
    frame();
    EXPECT_EQ(runs, 4) << "a tick wakes it";
}

TEST_F(EventThrottleTest, AReleasedThrottleDoesNothing) {
    int afterFrames = 0;
    throttle->scheduleFrames([this] { ++runs; }, [&afterFrames] { ++afterFrames; });
    throttle->recordTick();
    throttle.reset();
    frame();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(afterFrames, 0);

    QPointer<EventThrottle> gone;
    EventThrottle::fireIfTicked(gone, [this] { ++runs; });
    EXPECT_EQ(runs, 0);
}

}  // namespace
