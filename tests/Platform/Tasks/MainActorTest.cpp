#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/SignalWait.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

#include <QStringListModel>
#include <QTimer>

#include <gmock/gmock.h>

#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using namespace Platform;
using testing::ElementsAre;
using TestSupport::runToCompletion;
using TestSupport::waitUntil;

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

// The end of the tasks

namespace {
// What a task holds, to see when its frame lets go of it.
struct Held {};

enum class Wait {
    sleep,
    pause
};

QCoro::Task<void> waitAnHour(Wait wait, CancellationToken token) {
    if (wait == Wait::sleep)
        co_await sleepFor(1h, token);
    else
        co_await pauseFor(1h, token);
}
}  // namespace

// A sleep or a pause still waiting at the end no longer keeps its task (and what that holds)
// suspended for good: the task stops there, without running on and without an error logged.
// So does one whose owner cancelled it just before, with its resume still queued.
TEST(EndOfTasks, ATaskWaitingAtTheEndStopsAndReleasesWhatItHolds) {
    for (const Wait wait : {Wait::sleep, Wait::pause}) {
        for (const bool ownerCancelledFirst : {false, true}) {
            SCOPED_TRACE(std::string(wait == Wait::sleep ? "sleep" : "pause") +
                         (ownerCancelledFirst ? ", cancelled by its owner first" : ""));
            const auto clock = std::make_shared<VirtualTaskClock>();
            const ScopedService<TaskClock> install(TaskClock::slot(), clock);
            const LogCapture log{{.category = QStringLiteral("MainActor")}};
            CancellationSource owner;
            auto held = std::make_shared<Held>();
            const std::weak_ptr<Held> watched = held;
            bool waiting = false;
            bool wentOn = false;
            startOnMainActor([&, held = std::move(held), wait, token = owner.token()]() -> QCoro::Task<void> {
                waiting = true;
                co_await waitAnHour(wait, token);
                wentOn = true;
            });
            ASSERT_TRUE(waitUntil([&] { return waiting; }));
            if (ownerCancelledFirst)
                owner.cancel();

            endDetachedTasks();
            EXPECT_TRUE(watched.expired());
            EXPECT_FALSE(wentOn);
            QCoreApplication::sendPostedEvents();  // the owner's resume comes too late and does nothing
            EXPECT_FALSE(wentOn);
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
        }
    }
}

// What queued work holds goes at the end itself: at the end of the program no event loop runs
// again to drop the queued call.
TEST(EndOfTasks, WorkQueuedBeforeTheEndNeverStartsAndLetsGoAtTheEnd) {
    auto held = std::make_shared<Held>();
    const std::weak_ptr<Held> watched = held;
    bool started = false;
    startOnMainActor([&started, held = std::move(held)]() -> QCoro::Task<void> {
        started = true;
        co_return;
    });
    endDetachedTasks();
    EXPECT_TRUE(watched.expired());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(started);
}

// A task awaiting a job on another thread stops with the others, once the job has answered: the
// job may use what the task holds until then. An answer that came before the end waits in the
// event loop, which no longer runs; one that comes after it resumes the task through the loop, or
// at the next end when the loop does not run again (the end of the program).
TEST(EndOfTasks, ATaskAwaitingAnotherThreadStopsOnceTheJobHasAnswered) {
    enum class Answer {
        beforeTheEnd,
        afterTheEndThenTheLoopRuns,
        afterTheEndThenTheNextEnd
    };
    for (const Answer answer :
         {Answer::beforeTheEnd, Answer::afterTheEndThenTheLoopRuns, Answer::afterTheEndThenTheNextEnd}) {
        SCOPED_TRACE(static_cast<int>(answer));
        const LogCapture log{{.category = QStringLiteral("MainActor")}};
        std::promise<void> gate;
        const std::shared_future<void> open = gate.get_future().share();
        auto held = std::make_shared<Held>();
        const std::weak_ptr<Held> watched = held;
        bool wentOn = false;
        startNowOnMainActor([&wentOn, held = std::move(held), open]() -> QCoro::Task<void> {
            // Named: this compiler destroys a closure passed as a prvalue to a coroutine twice
            // when an exception leaves the co_await.
            const auto job = [open] { open.wait(); };
            co_await JSActor::shared()->run(job);
            wentOn = true;
        });
        // The actor runs its jobs in turn: once this returns, the job's answer is queued.
        const auto answerTheJob = [&gate] {
            gate.set_value();
            JSActor::shared()->runBlocking([] {});
        };
        if (answer == Answer::beforeTheEnd)
            answerTheJob();

        endDetachedTasks();
        if (answer != Answer::beforeTheEnd) {
            EXPECT_FALSE(watched.expired());
            answerTheJob();
            if (answer == Answer::afterTheEndThenTheLoopRuns)
                QCoreApplication::sendPostedEvents();
            else
                endDetachedTasks();
        }
        EXPECT_TRUE(watched.expired());
        QCoreApplication::sendPostedEvents();  // a resume that comes too late does nothing
        EXPECT_FALSE(wentOn);
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    }
}

// A task awaiting a signal stops at the end and lets go of what it holds, also when the signal has
// come and its resume still waits in the event loop; a signal after the end finds nothing to
// resume.
TEST(EndOfTasks, ATaskAwaitingASignalStopsAtTheEnd) {
    for (const bool signalledFirst : {false, true}) {
        SCOPED_TRACE(signalledFirst ? "signalled just before the end" : "still waiting");
        const LogCapture log{{.category = QStringLiteral("MainActor")}};
        QObject sender;
        auto held = std::make_shared<Held>();
        const std::weak_ptr<Held> watched = held;
        bool wentOn = false;
        startNowOnMainActor([&wentOn, &sender, held = std::move(held)]() -> QCoro::Task<void> {
            co_await nextSignal(&sender, &QObject::objectNameChanged);
            wentOn = true;
        });
        if (signalledFirst)
            sender.setObjectName(QStringLiteral("answered"));

        endDetachedTasks();
        EXPECT_TRUE(watched.expired());
        sender.setObjectName(QStringLiteral("too late"));
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(wentOn);
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    }
}

// As for the next case of a test program: tasks and their sleeps work as before the end.
TEST(EndOfTasks, TasksStartedAfterTheEndRunAndSleepAsBefore) {
    endDetachedTasks();
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    bool slept = false;
    startOnMainActor([&slept]() -> QCoro::Task<void> {
        co_await sleepFor(1h);
        slept = true;
    });
    QCoreApplication::sendPostedEvents();
    clock->advance(1h);
    EXPECT_TRUE(slept);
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

}  // namespace

// Waiting for a signal

namespace {
// The name the wait gave, or nothing when it ended with CancellationError.
QCoro::Task<std::optional<QString>> outcomeOf(QCoro::Task<QString> wait) {
    try {
        co_return co_await wait;
    } catch (const CancellationError &) {
        co_return std::nullopt;
    }
}
}  // namespace

// The wait counts an emission between the call and the await (a job started after it), resumes
// after the emission rather than inside it with the emission's value, and ends with
// CancellationError when the sender goes.
TEST(SignalWait, EndsWithTheSignalOrWithTheSender) {
    enum class Event {
        emittedBeforeTheAwait,
        emittedWhileAwaiting,
        senderDestroyed,
    };
    const struct {
        Event event;
        std::optional<QString> expected;
    } cases[] = {
        {Event::emittedBeforeTheAwait, QStringLiteral("started")},
        {Event::emittedWhileAwaiting, QStringLiteral("finished")},
        {Event::senderDestroyed, std::nullopt},
    };
    for (const auto &[event, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(event));
        auto sender = std::make_unique<QObject>();
        std::optional<std::optional<QString>> outcome;
        startNowOnMainActor([&]() -> QCoro::Task<void> {
            QCoro::Task<QString> wait = nextSignal(sender.get(), &QObject::objectNameChanged);
            if (event == Event::emittedBeforeTheAwait)
                sender->setObjectName(QStringLiteral("started"));
            outcome = co_await outcomeOf(std::move(wait));
        });
        if (event == Event::emittedWhileAwaiting) {
            sender->setObjectName(QStringLiteral("finished"));
            sender->setObjectName(QStringLiteral("after the wait"));
        } else if (event == Event::senderDestroyed) {
            sender.reset();
        }
        EXPECT_FALSE(outcome) << "resumed inside the emission";
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, expected);
    }
}

// A signal of several values gives them as a tuple, without Qt's private-signal tag; one without
// values gives nothing.
TEST(SignalWait, GivesTheValuesOfTheSignal) {
    QStringListModel model;
    auto inserted = nextSignal(&model, &QAbstractItemModel::rowsInserted);
    static_assert(std::is_same_v<decltype(inserted), QCoro::Task<std::tuple<QModelIndex, int, int>>>);
    model.insertRows(0, 2);
    const auto [parent, first, last] = runToCompletion(std::move(inserted));
    EXPECT_FALSE(parent.isValid());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1);

    QTimer timer;
    auto timedOut = nextSignal(&timer, &QTimer::timeout);
    static_assert(std::is_same_v<decltype(timedOut), QCoro::Task<void>>);
    timer.start(0);
    runToCompletion(std::move(timedOut));
}
