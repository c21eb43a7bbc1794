#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"

#include <gmock/gmock.h>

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
