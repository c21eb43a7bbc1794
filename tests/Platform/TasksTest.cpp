#include "Platform/Tasks/Background.h"
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Debouncer.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/SystemTaskClock.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/StrandedWork.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using namespace Platform;
using testing::ElementsAre;
using TestSupport::runToCompletion;
using TestSupport::waitUntil;

// Cancellation

TEST(Cancellation, DefaultTokenIsNeverCancelled) {
    const CancellationToken token;
    bool ran = false;
    const auto registration = token.onCancel([&] { ran = true; });
    EXPECT_FALSE(token.isCancelled());
    EXPECT_NO_THROW(token.throwIfCancelled());
    EXPECT_FALSE(ran);
}

TEST(Cancellation, CancelReachesEveryTokenAndRunsCallbacksOnce) {
    CancellationSource source;
    const CancellationToken token = source.token();
    const CancellationToken copy = token;
    int calls = 0;
    const auto registration = copy.onCancel([&] { ++calls; });
    EXPECT_FALSE(token.isCancelled());

    source.cancel();
    source.cancel();

    EXPECT_TRUE(source.isCancelled());
    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(calls, 1);
    try {
        copy.throwIfCancelled();
        FAIL() << "no CancellationError";
    } catch (const CancellationError &error) {
        EXPECT_STREQ(error.what(), "CancellationError()");
    }
}

TEST(Cancellation, RegisteringOnACancelledTokenRunsAtOnce) {
    CancellationSource source;
    source.cancel();
    bool ran = false;
    const auto registration = source.token().onCancel([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(Cancellation, DestroyedRegistrationNeverRuns) {
    CancellationSource source;
    std::vector<std::string> ran;
    auto dropped = source.token().onCancel([&] { ran.push_back("dropped"); });
    auto moved = source.token().onCancel([&] { ran.push_back("moved"); });
    const CancellationRegistration kept = std::move(moved);
    moved = {};  // a moved-from registration holds nothing
    dropped = {};

    source.cancel();

    EXPECT_THAT(ran, ElementsAre("moved"));
}

TEST(Cancellation, CallbacksRunOnTheCancellingThread) {
    CancellationSource source;
    std::thread::id ranOn;
    const auto registration = source.token().onCancel([&] { ranOn = std::this_thread::get_id(); });
    std::thread canceller([&] { source.cancel(); });
    const std::thread::id cancellerId = canceller.get_id();
    canceller.join();
    EXPECT_EQ(ranOn, cancellerId);
}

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

// Main actor

TEST(MainActor, StartQueuesTheTaskEvenOnTheMainThread) {
    bool started = false;
    startOnMainActor([&]() -> QCoro::Task<void> {
        started = true;
        co_return;
    });
    EXPECT_FALSE(started);
    EXPECT_TRUE(waitUntil([&] { return started; }));
}

TEST(MainActor, TaskStartedFromAnotherThreadRunsOnTheMainThread) {
    std::atomic<int> ranOnMainActor = -1;
    bool callerOnMainActor = true;
    std::thread([&] {
        callerOnMainActor = isOnMainActor();
        startOnMainActor([&]() -> QCoro::Task<void> {
            ranOnMainActor = isOnMainActor();
            co_return;
        });
    }).join();
    ASSERT_TRUE(waitUntil([&] { return ranOnMainActor != -1; }));
    EXPECT_EQ(ranOnMainActor, 1);
    EXPECT_FALSE(callerOnMainActor);
    EXPECT_TRUE(isOnMainActor());
}

TEST(MainActor, AnErrorEscapingTheTaskIsLogged) {
    const LogCapture log{{.category = QStringLiteral("MainActor")}};
    bool failed = false;
    startOnMainActor([&]() -> QCoro::Task<void> {
        co_await sleepFor(0ms);
        failed = true;
        throw std::runtime_error("disk full");
    });
    EXPECT_TRUE(waitUntil([&] { return failed; }));
    std::vector<std::string> lines;
    for (const QString &line : log.lines())
        lines.push_back(line.toStdString());
    EXPECT_THAT(lines, ElementsAre(testing::HasSubstr("disk full")));
}

// JSActor

TEST(JSActor, ConcurrentFirstUsesShareOneInstance) {
    std::array<JSActor *, 8> seen{};
    std::vector<std::thread> users;
    for (auto &actor : seen)
        users.emplace_back([&actor] { actor = JSActor::shared().get(); });
    for (auto &user : users)
        user.join();
    for (JSActor *actor : seen)
        EXPECT_EQ(actor, seen.front());
}

namespace {
// From the JSActor thread: where the work ran, where the caller resumed, what came back.
struct MainHop {
    bool workOnMainActor = false;
    bool resumedOnActor = false;
    QString value;
};

TEST(MainActor, RunOnMainActorRunsTheWorkThereAndResumesTheCallerOnItsThread) {
    const MainHop hop = runToCompletion(JSActor::shared()->run([]() -> QCoro::Task<MainHop> {
        MainHop hop;
        // A task is awaited on the main thread, across an await of its own.
        hop.value = co_await runOnMainActor([&hop]() -> QCoro::Task<QString> {
            co_await sleepFor(0ms);
            hop.workOnMainActor = isOnMainActor();
            co_return QStringLiteral("token");
        });
        hop.resumedOnActor = JSActor::shared()->isCurrent();
        co_return hop;
    }));
    EXPECT_TRUE(hop.workOnMainActor);
    EXPECT_TRUE(hop.resumedOnActor);
    EXPECT_EQ(hop.value, "token");
}

TEST(MainActor, RunOnMainActorHandsTheWorksErrorToTheCaller) {
    const auto resumedOnActorWith = runToCompletion(JSActor::shared()->run([]() -> QCoro::Task<std::string> {
        try {
            co_await runOnMainActor([]() -> int { throw std::runtime_error("signed out"); });
        } catch (const std::runtime_error &error) {
            co_return std::string(JSActor::shared()->isCurrent() ? "actor: " : "elsewhere: ") + error.what();
        }
        co_return std::string("no error");
    }));
    EXPECT_EQ(resumedOnActorWith, "actor: signed out");
}

TEST(MainActor, RunOnMainActorOnTheMainThreadRunsAtOnce) {
    bool ran = false;
    auto task = runOnMainActor([&ran] { ran = true; });
    EXPECT_TRUE(ran);
    runToCompletion(std::move(task));
}

struct Hop {
    bool workOnActor = false;
    bool resumedOnMainActor = false;
    int value = 0;
};

QCoro::Task<Hop> hopToActorAndBack() {
    Hop hop;
    hop.value = co_await JSActor::shared()->run([&hop] {
        hop.workOnActor = JSActor::shared()->isCurrent();
        return 42;
    });
    hop.resumedOnMainActor = isOnMainActor();
    co_return hop;
}
}  // namespace

TEST(JSActor, RunHopsOntoTheActorAndResumesTheCallerOnItsThread) {
    const Hop hop = runToCompletion(hopToActorAndBack());
    EXPECT_TRUE(hop.workOnActor);
    EXPECT_TRUE(hop.resumedOnMainActor);
    EXPECT_EQ(hop.value, 42);
    EXPECT_FALSE(JSActor::shared()->isCurrent());
}

TEST(JSActor, RunsOtherJobsWhileAJobAwaits) {
    CancellationSource source;
    // The first job sleeps on the actor until the second one, run meanwhile, cancels it.
    auto sleeping = JSActor::shared()->run([token = source.token()]() -> QCoro::Task<int> {
        co_await sleepFor(60s, token);
        co_return 1;
    });
    runToCompletion(JSActor::shared()->run([&source] { source.cancel(); }));
    EXPECT_THROW(runToCompletion(std::move(sleeping)), CancellationError);
}

TEST(JSActor, ErrorsOfWorkReachTheCaller) {
    EXPECT_THROW(runToCompletion(JSActor::shared()->run([]() -> int { throw std::runtime_error("script failed"); })),
                 std::runtime_error);
}

TEST(JSActor, RunOnTheActorContinuesWithoutAHop) {
    const bool ranAtOnce = runToCompletion(JSActor::shared()->run([]() -> QCoro::Task<bool> {
        bool ran = false;
        auto nested = JSActor::shared()->run([&ran] { ran = true; });
        const bool ranBeforeAwait = ran;
        co_await nested;
        co_return ranBeforeAwait;
    }));
    EXPECT_TRUE(ranAtOnce);
}

// Background

namespace {
// Where background work ran and where its caller resumed.
struct BackgroundHop {
    QThread *workThread = nullptr;
    QThread *resumedOn = nullptr;
    int value = 0;
};

QCoro::Task<BackgroundHop> hopToBackgroundAndBack() {
    BackgroundHop hop;
    // Move-only work is carried to the pool as it is (named first, as owning work must be).
    auto work = [&hop, answer = std::make_unique<int>(7)] {
        hop.workThread = QThread::currentThread();
        return *answer * 6;
    };
    hop.value = co_await runInBackground(std::move(work));
    hop.resumedOn = QThread::currentThread();
    co_return hop;
}
}  // namespace

TEST(Background, RunsOffTheCallersThreadAndResumesTheCallerThere) {
    const BackgroundHop fromMain = runToCompletion(hopToBackgroundAndBack());
    EXPECT_EQ(fromMain.value, 42);
    EXPECT_EQ(fromMain.resumedOn, QCoreApplication::instance()->thread());
    EXPECT_NE(fromMain.workThread, QCoreApplication::instance()->thread());

    const auto [fromActor, actorThread] =
        runToCompletion(JSActor::shared()->run([]() -> QCoro::Task<std::pair<BackgroundHop, QThread *>> {
            co_return {co_await hopToBackgroundAndBack(), QThread::currentThread()};
        }));
    EXPECT_EQ(fromActor.resumedOn, actorThread);
    EXPECT_NE(fromActor.workThread, actorThread);
    EXPECT_NE(fromActor.workThread, QCoreApplication::instance()->thread());
}

TEST(Background, HandsTheWorksErrorToTheCallerOnItsThread) {
    const std::string caught = runToCompletion([]() -> QCoro::Task<std::string> {
        try {
            co_await runInBackground([]() -> int { throw std::runtime_error("unreadable"); });
        } catch (const std::runtime_error &error) {
            co_return std::string(isOnMainActor() ? "main: " : "elsewhere: ") + error.what();
        }
        co_return std::string("no error");
    }());
    EXPECT_EQ(caught, "main: unreadable");
}

// Debouncer

TEST(Debouncer, BurstRunsOnlyTheLastActionOnceAfterTheDelay) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    QObject context;
    Debouncer debouncer(100ms, &context);
    std::vector<int> ran;

    debouncer.call([&] { ran.push_back(1); });
    clock->advance(60ms);
    debouncer.call([&] { ran.push_back(2); });
    clock->advance(60ms);
    debouncer.call([&] { ran.push_back(3); });
    clock->advance(99ms);
    EXPECT_TRUE(ran.empty());
    clock->advance(1ms);
    EXPECT_THAT(ran, ElementsAre(3));
    clock->advance(1s);
    EXPECT_THAT(ran, ElementsAre(3));
}

TEST(Debouncer, CancelAndDestructionDropThePendingAction) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    QObject context;
    std::vector<std::string> ran;
    {
        Debouncer debouncer(10ms, &context);
        debouncer.call([&] { ran.push_back("cancelled"); });
        debouncer.cancel();
        clock->advance(20ms);
        debouncer.call([&] { ran.push_back("after cancel"); });
        clock->advance(20ms);
        debouncer.call([&] { ran.push_back("destroyed"); });
    }
    clock->advance(20ms);
    EXPECT_THAT(ran, ElementsAre("after cancel"));
}
