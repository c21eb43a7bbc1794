#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/SystemTaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/RunTask.h"

#include <QTimer>

#include <gmock/gmock.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using namespace Platform;
using testing::ElementsAre;
using TestSupport::waitUntil;

// Task clocks

TEST(TaskClock, InstallsAClockAndRestoresThePreviousOne) {
    const std::shared_ptr<TaskClock> system = TaskClock::shared();
    {
        const auto outer = std::make_shared<VirtualTaskClock>();
        const ScopedService<TaskClock> installOuter(TaskClock::slot(), outer);
        {
            const auto inner = std::make_shared<VirtualTaskClock>();
            const ScopedService<TaskClock> installInner(TaskClock::slot(), inner);
            EXPECT_EQ(TaskClock::shared(), inner);
        }
        EXPECT_EQ(TaskClock::shared(), outer);
    }
    EXPECT_EQ(TaskClock::shared(), system);
}

TEST(SystemTaskClock, FiresThroughTheEventLoopUnlessCancelledOrItsContextIsGone) {
    SystemTaskClock clock;
    QObject context;
    auto *doomed = new QObject;
    std::vector<std::string> fired;
    clock.schedule(-5ms, &context, [&] { fired.push_back("negative delay"); });
    const TimerId cancelled = clock.schedule(0ms, &context, [&] { fired.push_back("cancelled"); });
    clock.schedule(0ms, doomed, [&] { fired.push_back("context destroyed"); });
    // 2^32 + 1 ms: cut to an int without care, this would become 1 ms.
    clock.schedule(std::chrono::milliseconds((1LL << 32) + 1), &context,
                   [&] { fired.push_back("longer than a QTimer"); });
    clock.schedule(5ms, &context, [&] { fired.push_back("5 ms"); });
    EXPECT_TRUE(fired.empty());

    clock.cancel(cancelled);
    delete doomed;

    ASSERT_TRUE(waitUntil([&] { return fired.size() >= 2; }));
    EXPECT_THAT(fired, ElementsAre("negative delay", "5 ms"));
}

TEST(SystemTaskClock, FiresOnTheContextsThread) {
    SystemTaskClock clock;
    std::atomic<int> firedOnActor = -1;
    clock.schedule(1ms, JSActor::shared()->context(), [&] { firedOnActor = JSActor::shared()->isCurrent(); });
    ASSERT_TRUE(waitUntil([&] { return firedOnActor != -1; }));
    EXPECT_EQ(firedOnActor, 1);
}

TEST(VirtualTaskClock, FiresDueCallsInDeadlineOrderAsTimeAdvances) {
    VirtualTaskClock clock;
    const auto start = clock.now();
    QObject context;
    auto *doomed = new QObject;
    std::vector<std::pair<std::string, std::chrono::nanoseconds>> fired;
    auto record = [&](std::string name) { return [&, name] { fired.emplace_back(name, clock.now() - start); }; };
    clock.schedule(30ms, &context, record("c"));
    clock.schedule(10ms, &context, record("a"));
    clock.schedule(10ms, &context, record("b"));
    clock.schedule(15ms, &context, [&] {
        record("d")();
        clock.schedule(5ms, &context, record("scheduled by d"));
    });
    clock.cancel(clock.schedule(20ms, &context, record("cancelled")));
    clock.schedule(20ms, doomed, record("context destroyed"));
    delete doomed;

    clock.advance(9ms);
    EXPECT_TRUE(fired.empty());
    clock.advance(21ms);

    using Fired = std::pair<std::string, std::chrono::nanoseconds>;
    EXPECT_THAT(fired, ElementsAre(Fired{"a", 10ms}, Fired{"b", 10ms}, Fired{"d", 15ms}, Fired{"scheduled by d", 20ms},
                                   Fired{"c", 30ms}));
    EXPECT_EQ(clock.now() - start, 30ms);
}

TEST(VirtualTaskClock, CallsForAnotherThreadHaveRunThereWhenAdvanceReturns) {
    VirtualTaskClock clock;
    bool ranOnActor = false;
    clock.schedule(1ms, JSActor::shared()->context(), [&] { ranOnActor = JSActor::shared()->isCurrent(); });
    clock.advance(1ms);
    EXPECT_TRUE(ranOnActor);
}

TEST(VirtualTaskClock, WallTimeMovesWithTheClockAndCanBeSetEitherWay) {
    VirtualTaskClock clock;
    const auto date = std::chrono::sys_days{std::chrono::year{2026} / 3 / 4} + 5h;
    clock.setWallNow(date);
    const auto steadyStart = clock.now();
    QObject context;
    std::chrono::system_clock::time_point wallWhenFired;
    clock.schedule(10ms, &context, [&] { wallWhenFired = clock.wallNow(); });

    clock.advance(1s);
    EXPECT_EQ(wallWhenFired, date + 10ms);
    EXPECT_EQ(clock.wallNow(), date + 1s);
    clock.setWallNow(date - 1h);
    EXPECT_EQ(clock.wallNow(), date - 1h);
    EXPECT_EQ(clock.now() - steadyStart, 1s);
}

TEST(VirtualTaskClock, ABlockMovesTimeOnAndLeavesWhatFellDueForTheNextAdvance) {
    VirtualTaskClock clock;
    const auto start = clock.now();
    QObject context;
    bool fired = false;
    clock.schedule(5ms, &context, [&] { fired = true; });

    clock.blockFor(8ms);
    clock.blockFor(-3ms);
    EXPECT_EQ(clock.now() - start, 8ms);
    EXPECT_FALSE(fired);
    clock.advance(0ms);
    EXPECT_TRUE(fired);
}

// Timers made once and set again

TEST(TaskTimer, InVirtualTimeRepeatsWithoutDriftUntilStartedOnceStoppedOrLetGo) {
    VirtualTaskClock clock;
    const auto start = clock.now();
    QObject context;
    std::vector<std::chrono::nanoseconds> fired;
    std::unique_ptr<TaskTimer> timer;
    bool letGoWhenFired = false;
    timer = clock.makeTimer(&context, [&] {
        fired.push_back(clock.now() - start);
        if (letGoWhenFired)
            timer.reset();
    });

    timer->startRepeating(10ms);
    EXPECT_TRUE(timer->isRepeating());
    clock.advance(35ms);
    timer->start(5ms);  // in place of the repeating wait
    EXPECT_FALSE(timer->isRepeating());
    clock.advance(20ms);
    timer->startRepeating(10ms);
    timer->stop();
    clock.advance(20ms);
    letGoWhenFired = true;
    timer->startRepeating(10ms);
    clock.advance(50ms);

    EXPECT_THAT(fired, ElementsAre(10ms, 20ms, 30ms, 40ms, 85ms));
    EXPECT_EQ(timer, nullptr);
}

TEST(TaskTimer, InVirtualTimeCallsNothingOnceItsContextIsGone) {
    VirtualTaskClock clock;
    auto context = std::make_unique<QObject>();
    int fired = 0;
    const std::unique_ptr<TaskTimer> timer = clock.makeTimer(context.get(), [&] { ++fired; });
    timer->startRepeating(10ms);
    context.reset();
    clock.advance(50ms);
    timer->start(1ms);
    clock.advance(50ms);
    EXPECT_EQ(fired, 0);
}

// In real time a repeating timer is one QTimer, not one a wait, and it may be let go from its
// own call.
TEST(SystemTaskClock, ATimerRepeatsOnOneQTimerAndMayBeLetGoFromItsOwnCall) {
    SystemTaskClock clock;
    QObject context;
    int fired = 0;
    std::unique_ptr<TaskTimer> timer;
    timer = clock.makeTimer(&context, [&] {
        if (++fired == 3)
            timer.reset();
    });
    timer->startRepeating(2ms);
    EXPECT_TRUE(timer->isRepeating());
    EXPECT_EQ(context.findChildren<QTimer *>().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return fired == 3; }));
    EXPECT_EQ(timer, nullptr);
    EXPECT_TRUE(waitUntil([&] { return context.findChildren<QTimer *>().isEmpty(); }));
    EXPECT_EQ(fired, 3);
}
