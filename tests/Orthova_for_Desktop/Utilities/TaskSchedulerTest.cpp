#include "Orthova_for_Desktop/Utilities/TaskScheduler.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Platform;
using namespace Orthova;

namespace {

using namespace std::chrono_literals;
using TestSupport::waitUntil;

class TaskSchedulerTest : public testing::Test {
protected:
    // Lets queued tasks start, so that they reach their sleep.
    static void startQueuedTasks() { QCoreApplication::processEvents(); }

    LogCapture log{{.category = QStringLiteral("TaskScheduler")}};
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
};

TEST_F(TaskSchedulerTest, ANewScheduleReplacesTheWaitingAction) {
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    TaskScheduler scheduler;
    QStringList ran;
    scheduler.runAfterDelay(10, [&] { ran << "first"; });
    startQueuedTasks();
    clock->advance(5s);
    scheduler.runAfterDelay(10, [&] {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        ran << "second";
    });
    startQueuedTasks();
    ASSERT_TRUE(waitUntil([&] { return !log.records().isEmpty(); }));

    clock->advance(9s);
    EXPECT_TRUE(ran.isEmpty());
    clock->advance(1s);
    EXPECT_EQ(ran, QStringList{"second"});
    clock->advance(1h);
    EXPECT_EQ(ran, QStringList{"second"});

    ASSERT_EQ(log.records().size(), 1);
    EXPECT_EQ(log.records().first().level, LogLevel::Debug);
    EXPECT_EQ(log.records().first().message, "Task was cancelled or encountered an error: CancellationError()");
}

TEST_F(TaskSchedulerTest, CancelRunsNothing) {
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    TaskScheduler scheduler;
    bool ran = false;
    scheduler.runAfterDelay(1, [&] { ran = true; });
    startQueuedTasks();
    scheduler.cancel();
    ASSERT_TRUE(waitUntil([&] { return !log.records().isEmpty(); }));
    clock->advance(1h);
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.records().size(), 1);
}

TEST_F(TaskSchedulerTest, DroppingTheSchedulerLeavesTheTaskRunning) {
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    bool ran = false;
    {
        TaskScheduler scheduler;
        scheduler.runAfterDelay(1, [&] { ran = true; });
    }
    startQueuedTasks();
    clock->advance(1s);
    EXPECT_TRUE(ran);
}

TEST_F(TaskSchedulerTest, NoDelayRunsAtTheNextTurn) {
    for (const double seconds : {0.0, -1.0, std::nan("")}) {
        TaskScheduler scheduler;
        bool ran = false;
        scheduler.runAfterDelay(seconds, [&] { ran = true; });
        EXPECT_FALSE(ran) << seconds;  // never inline
        EXPECT_TRUE(waitUntil([&] { return ran; }, 1s)) << seconds;
    }
    EXPECT_TRUE(log.records().isEmpty());
}

TEST(ScheduledDelay, ConvertsSecondsToWholeNanosecondsWithinRange) {
    using std::chrono::nanoseconds;
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        nanoseconds delay;
    } cases[] = {
        {1.5, 1500ms},
        {1e-10, 0ns},
        {2.0000000019, 2000000001ns},
        {0, 0ns},
        {-1, 0ns},
        {-infinity, 0ns},
        {std::nan(""), 0ns},
        {9e9, nanoseconds(9'000'000'000'000'000'000)},
        {1e10, nanoseconds::max()},
        {infinity, nanoseconds::max()},
    };
    for (const auto &conversion : cases)
        EXPECT_EQ(scheduledDelay(conversion.seconds), conversion.delay) << conversion.seconds;
}

}  // namespace
