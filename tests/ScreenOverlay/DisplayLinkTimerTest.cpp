#include "Platform/Tasks/SystemTaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "support/CountingTaskClock.h"
#include "support/RunTask.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace std::chrono_literals;
using Platform::ScopedService;
using Platform::TaskClock;
using Platform::VirtualTaskClock;
using ScreenOverlay::DisplayLinkTimer;

namespace {

class DisplayLinkTimerTest : public testing::Test {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    QObject owner;
};

TEST_F(DisplayLinkTimerTest, EachRateHoldsAtEveryRefreshRate) {
    for (const double refreshRate : {60.0, 144.0, 0.0}) {
        DisplayLinkTimer timer([refreshRate] { return refreshRate; });
        std::map<int, int> calls;
        for (const int rate : {60, 10, 7})
            timer.add(&owner, rate, [&calls, rate] { ++calls[rate]; });
        clock->advance(1s);
        EXPECT_EQ(calls[60], 60) << refreshRate;
        EXPECT_EQ(calls[10], 10) << refreshRate;
        EXPECT_EQ(calls[7], 7) << refreshRate;
    }
}

TEST_F(DisplayLinkTimerTest, KeepsItsPhaseWhenAdvancedFrameByFrame) {
    DisplayLinkTimer timer([] { return 144.0; });
    int calls = 0;
    timer.add(&owner, 7, [&calls] { ++calls; });
    for (int step = 0; step < 3000; ++step)
        clock->advance(1ms);
    EXPECT_EQ(calls, 21);
}

TEST_F(DisplayLinkTimerTest, RegistersNothingWithoutARateOrOwner) {
    DisplayLinkTimer timer([] { return 60.0; });
    int calls = 0;
    timer.add(&owner, 0, [&calls] { ++calls; });
    timer.add(&owner, -5, [&calls] { ++calls; });
    timer.add(nullptr, 10, [&calls] { ++calls; });
    EXPECT_FALSE(timer.isTicking());
    clock->advance(1s);
    EXPECT_EQ(calls, 0);
}

TEST_F(DisplayLinkTimerTest, ADestroyedOwnerGetsNoCallsAndTickingStops) {
    DisplayLinkTimer timer([] { return 60.0; });
    int calls = 0;
    auto shortLived = std::make_unique<QObject>();
    timer.add(shortLived.get(), 10, [&calls] { ++calls; });
    EXPECT_TRUE(timer.isTicking());
    shortLived.reset();
    EXPECT_FALSE(timer.isTicking());
    clock->advance(1s);
    EXPECT_EQ(calls, 0);
}

TEST_F(DisplayLinkTimerTest, ACallbackMayDeleteItsOwnerOrRegisterAnother) {
    DisplayLinkTimer timer([] { return 60.0; });
    auto deleted = std::make_unique<QObject>();
    int selfDeleting = 0, added = 0, steady = 0;
    timer.add(deleted.get(), 60, [&] {
        ++selfDeleting;
        deleted.reset();
    });
    timer.add(&owner, 10, [&] {
        ++steady;
        if (steady == 1)
            timer.add(&owner, 10, [&added] { ++added; });
    });
    clock->advance(1s);
    EXPECT_EQ(selfDeleting, 1);
    EXPECT_EQ(steady, 10);
    EXPECT_EQ(added, 9);  // registered at 0.1 s, first due at 0.2 s
}

TEST_F(DisplayLinkTimerTest, AnOwnerLetGoLaterStopsTheLinkWithoutATickAfterwards) {
    DisplayLinkTimer timer([] { return 60.0; });
    auto *laterDeleted = new QObject;
    int calls = 0;
    // The owner's deletion is processed with the next frame's queued tick, which must then
    // find the link stopped, not tick on a released clock.
    timer.add(laterDeleted, 60, [&] {
        if (++calls == 1)
            laterDeleted->deleteLater();
    });
    clock->advance(100ms);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.isTicking());
    timer.add(&owner, 60, [&calls] { ++calls; });
    clock->advance(100ms);
    EXPECT_EQ(calls, 7) << "a restarted link ticks once a frame";
}

TEST_F(DisplayLinkTimerTest, StartsTickingAgainAfterAPause) {
    DisplayLinkTimer timer([] { return 60.0; });
    int calls = 0;
    {
        QObject first;
        timer.add(&first, 10, [&calls] { ++calls; });
        clock->advance(200ms);
    }
    clock->advance(200ms);
    EXPECT_FALSE(timer.isTicking());
    timer.add(&owner, 10, [&calls] { ++calls; });
    clock->advance(200ms);
    EXPECT_EQ(calls, 4);
}

// The link wakes only on frames where a registration is due: slow polls alone cost their own
// rate of wake-ups, not the refresh rate's.
class DisplayLinkSleep : public testing::Test {
protected:
    std::shared_ptr<TestSupport::CountingTaskClock> clock = std::make_shared<TestSupport::CountingTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    DisplayLinkTimer timer{[] { return 60.0; }};
    QObject owner;
};

TEST_F(DisplayLinkSleep, WakesOnlyOnTheFramesItsRegistrationsAreDueOn) {
    int tens = 0, sevens = 0;
    timer.add(&owner, 10, [&tens] { ++tens; });
    timer.add(&owner, 7, [&sevens] { ++sevens; });
    const int wakeUps = clock->wakeUpsDuring(1s);
    EXPECT_EQ(tens, 10);
    EXPECT_EQ(sevens, 7);
    EXPECT_LE(wakeUps, 17 + 1);  // at most one a call, and the first schedule
    EXPECT_TRUE(timer.isTicking());
}

TEST_F(DisplayLinkSleep, ARegistrationMadeWhileItSleepsGetsItsFirstFrameOnTime) {
    int slow = 0, everyFrame = 0;
    timer.add(&owner, 1, [&slow] { ++slow; });
    clock->time->advance(100ms);  // asleep until the slow one's frame at 1 s
    QObject frameOwner;
    timer.add(&frameOwner, 60, [&everyFrame] { ++everyFrame; });
    clock->time->advance(50ms);
    EXPECT_EQ(everyFrame, 3);
    clock->time->advance(950ms);
    EXPECT_EQ(everyFrame, 60);
    EXPECT_EQ(slow, 1);
}

TEST_F(DisplayLinkSleep, GoesBackToSleepWhenTheFrameRateRegistrationEnds) {
    int tens = 0;
    timer.add(&owner, 10, [&tens] { ++tens; });
    auto frameOwner = std::make_unique<QObject>();
    timer.add(frameOwner.get(), 60, [] {});
    EXPECT_GE(clock->wakeUpsDuring(1s), 59);
    frameOwner.reset();
    EXPECT_LE(clock->wakeUpsDuring(1s), 11);
    EXPECT_EQ(tens, 20);
}

// In real time, while every frame is due, the link's timer repeats: one QTimer for all the
// frames, not a new one each frame.
TEST(DisplayLinkTimerInRealTime, TicksEveryFrameOnOneTimer) {
    const ScopedService<TaskClock> installClock(TaskClock::slot(), std::make_shared<Platform::SystemTaskClock>());
    DisplayLinkTimer timer([] { return 60.0; });
    QObject owner;
    std::set<QTimer *> timersSeen;
    int frames = 0;
    timer.add(&owner, 60, [&] {
        ++frames;
        for (QTimer *child : timer.findChildren<QTimer *>())
            timersSeen.insert(child);
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return frames >= 10; }));
    EXPECT_EQ(timersSeen.size(), 1u);
}

}  // namespace
