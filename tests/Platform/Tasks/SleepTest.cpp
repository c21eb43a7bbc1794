#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/RunTask.h"
#include "support/StrandedWork.h"

#include <QThread>

#include <thread>
#include <utility>

using namespace std::chrono_literals;
using namespace Platform;
using TestSupport::runToCompletion;
using TestSupport::waitUntil;

// Sleep

namespace {
enum class SleepEnd {
    Running,
    Elapsed,
    Cancelled
};

QCoro::Task<void> sleepAndRecord(std::chrono::nanoseconds duration, CancellationToken token, SleepEnd *end) {
    try {
        co_await sleepFor(duration, token);
        *end = SleepEnd::Elapsed;
    } catch (const CancellationError &) {
        *end = SleepEnd::Cancelled;
    }
}
}  // namespace

TEST(Sleep, ResumesOnlyWhenTheClockPassesItsDeadline) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    SleepEnd end = SleepEnd::Running;
    const auto task = sleepAndRecord(100ms, {}, &end);

    clock->advance(99ms);
    EXPECT_EQ(end, SleepEnd::Running);
    clock->advance(1ms);
    EXPECT_EQ(end, SleepEnd::Elapsed);
}

TEST(Sleep, CancellationFromAnotherThreadEndsALongSleepAtOnce) {
    CancellationSource source;
    std::thread canceller([&] {
        std::this_thread::sleep_for(20ms);
        source.cancel();
    });
    EXPECT_THROW(runToCompletion(sleepFor(60s, source.token())), CancellationError);
    canceller.join();
}

TEST(Sleep, CancelledSleepIgnoresItsDeadline) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    CancellationSource source;
    SleepEnd end = SleepEnd::Running;
    const auto task = sleepAndRecord(1h, source.token(), &end);

    source.cancel();
    ASSERT_TRUE(waitUntil([&] { return end != SleepEnd::Running; }));
    EXPECT_EQ(end, SleepEnd::Cancelled);
    clock->advance(2h);  // must not resume the finished sleep a second time
    EXPECT_EQ(end, SleepEnd::Cancelled);
}

// As when an owner cancels its sleeping task while static objects are destroyed at exit.
TEST(Sleep, CancelAfterItsThreadsEventLoopIsGoneResumesNothing) {
    CancellationSource source;
    SleepEnd end = SleepEnd::Running;
    QThread thread;
    QObject worker;
    worker.moveToThread(&thread);
    thread.start();
    // The task runs on by itself, and stays suspended for good once its thread has ended.
    QMetaObject::invokeMethod(
        &worker,
        [&] {
            const TestSupport::StrandedWork stranded;
            sleepAndRecord(1h, source.token(), &end);
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    ASSERT_TRUE(thread.wait(10000));

    source.cancel();
    EXPECT_EQ(end, SleepEnd::Running);
}

TEST(Sleep, AlreadyCancelledTokenThrowsWithoutWaiting) {
    CancellationSource source;
    source.cancel();
    auto task = sleepFor(1h, source.token());
    EXPECT_TRUE(task.isReady());
    EXPECT_THROW(runToCompletion(std::move(task)), CancellationError);
}
