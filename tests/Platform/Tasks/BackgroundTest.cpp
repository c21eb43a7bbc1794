#include "Platform/Tasks/Background.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>
#include <string>
#include <utility>

using namespace Platform;
using TestSupport::runToCompletion;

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
