#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "TNBase/TaskSleep.h"
#include "support/RunTask.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace std::chrono_literals;
using namespace TNBase;
using namespace Platform;

TEST(TaskSleep, SecondsBecomeWholeNanoseconds) {
    const std::pair<double, std::optional<std::uint64_t>> cases[] = {
        {0.5, 500'000'000},
        {0.0000000015, 1},
        {-0.0000000005, 0},
        {0, 0},
        {2.5, 2'500'000'000},
        {18446744073.709549, 18446744073709549568ull},  // just below 2^64 nanoseconds
        {-0.5, std::nullopt},
        {-0.000000001, std::nullopt},
        {18446744073.709552, std::nullopt},  // 2^64 nanoseconds
        {1e300, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::nan(""), std::nullopt},
    };
    for (const auto &[seconds, nanoseconds] : cases)
        EXPECT_EQ(nanosecondsForSeconds(seconds), nanoseconds) << seconds;
}

TEST(TaskSleep, MillisecondsBecomeNanoseconds) {
    EXPECT_EQ(nanosecondsForMilliseconds(1500), 1'500'000'000u);
    EXPECT_EQ(nanosecondsForMilliseconds(0), 0u);
    EXPECT_EQ(nanosecondsForMilliseconds(-1), std::nullopt);
    EXPECT_EQ(nanosecondsForMilliseconds(std::numeric_limits<std::int64_t>::max()), std::nullopt);
}

namespace {
QCoro::Task<void> sleepThenMark(double seconds, CancellationToken token, bool &finished, bool &cancelled) {
    try {
        co_await sleepSeconds(seconds, token);
        finished = true;
    } catch (const CancellationError &) {
        cancelled = true;
    }
}
}  // namespace

class TaskSleepOnVirtualClock : public testing::Test {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> install{TaskClock::slot(), clock};
    bool finished = false;
    bool cancelled = false;
};

TEST_F(TaskSleepOnVirtualClock, WaitsTheWholeDuration) {
    auto task = sleepThenMark(0.5, {}, finished, cancelled);
    clock->advance(499ms);
    EXPECT_FALSE(finished);
    clock->advance(1ms);
    EXPECT_TRUE(finished);
}

TEST_F(TaskSleepOnVirtualClock, DurationsThatCannotBeCountedReturnAtOnce) {
    for (double seconds : {-0.5, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        finished = false;
        auto task = sleepThenMark(seconds, {}, finished, cancelled);
        QCoreApplication::processEvents();
        EXPECT_TRUE(finished) << seconds;
    }
}

TEST_F(TaskSleepOnVirtualClock, CancellationEndsTheWaitWithCancellationError) {
    CancellationSource source;
    auto task = sleepThenMark(10, source.token(), finished, cancelled);
    source.cancel();
    EXPECT_TRUE(TestSupport::waitUntil([this] { return cancelled; }));
    EXPECT_FALSE(finished);
}
