#include "JsTestSupport.h"
#include "Platform/Tasks/Sleep.h"

#include <QTimer>

#include <atomic>

using namespace std::chrono_literals;
using namespace JavascriptRuntime;
using namespace Platform;
using TestSupport::runToCompletion;
using TestSupport::waitUntil;

namespace {
// A promise that settles only when the test calls pending.resolve or pending.reject;
// started() tells the test thread that the call was made.
const char *const pendingScript = R"(
    var pending = null;
    function waitForever() {
        started();
        return new Promise((resolve, reject) => { pending = { resolve, reject }; });
    }
)";
}  // namespace

class PromiseSettling : public ActorContextTest {
protected:
    void SetUp() override {
        ActorContextTest::SetUp();
        onActor([this] {
            context->setObject(JSNativeFunction([this](const JSNativeCall &) -> std::optional<JSValue> {
                                   started = true;
                                   return std::nullopt;
                               }),
                               QStringLiteral("started"));
            context->evaluateScript(QString::fromUtf8(pendingScript));
        });
    }

    std::atomic<bool> started = false;
};

TEST_F(PromiseSettling, APromiseResolvedLaterResumesTheAwaitAfterItsReactionsRan) {
    const auto [value, reactionsRanWithTheResolve, resumedOnActor] =
        onActor([&]() -> QCoro::Task<std::tuple<int, bool, bool>> {
            context->evaluateScript(QStringLiteral(R"(
                var reactions = [];
                function doubledLater() {
                    return waitForever().then(value => { reactions.push(value); return value * 2; });
                })"));
            bool reactionsRan = false;
            QTimer::singleShot(10ms, JSActor::shared()->context(), [&] {
                context->evaluateScript(QStringLiteral("pending.resolve(21)"));
                reactionsRan = context->evaluateScript(QStringLiteral("reactions.length === 1")).toBool();
            });
            const JSValue doubled = co_await context->callAsyncFunction("doubledLater", {});
            co_return std::tuple(doubled.toInt32(), reactionsRan, JSActor::shared()->isCurrent());
        });
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(reactionsRanWithTheResolve);
    EXPECT_TRUE(resumedOnActor);
}

TEST_F(PromiseSettling, CancellingTheTaskEndsTheAwaitAndALaterSettlementIsHarmless) {
    CancellationSource source;
    auto waiting = JSActor::shared()->run([&]() -> QCoro::Task<bool> {
        try {
            co_await context->callAsyncFunction("waitForever", {}, source.token());
        } catch (const CancellationError &) {
            co_return true;
        }
        co_return false;
    });
    ASSERT_TRUE(waitUntil([&] { return started.load(); }));
    source.cancel();
    EXPECT_TRUE(runToCompletion(std::move(waiting)));

    const auto [stillWorks, exceptionRaised] = onActor([&]() -> QCoro::Task<std::pair<int, bool>> {
        context->evaluateScript(QStringLiteral("pending.resolve(1); pending.reject(new Error('late'));"));
        JSGarbageCollect(context->jsGlobalContextRef());
        // A resumption that was wrongly queued would run in this pause.
        co_await sleepFor(10ms);
        co_return std::pair(context->evaluateScript(QStringLiteral("6 * 7")).toInt32(),
                            context->exception().has_value());
    });
    EXPECT_EQ(stillWorks, 42);
    EXPECT_FALSE(exceptionRaised);
}

TEST_F(PromiseSettling, ACancelledTaskMakesNoCall) {
    CancellationSource source;
    source.cancel();
    const bool cancelled = onActor([&]() -> QCoro::Task<bool> {
        try {
            co_await context->callAsyncFunction("waitForever", {}, source.token());
        } catch (const CancellationError &) {
            co_return true;
        }
        co_return false;
    });
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(started);
}

TEST_F(PromiseSettling, CancellingAfterTheSettlementChangesNothing) {
    CancellationSource source;
    const int value = onActor([&]() -> QCoro::Task<int> {
        // Named: g++ 12 rejects a braced list inside a co_await expression.
        const JSArgumentList seven{7};
        const JSValue resolved = co_await context->invokeAsyncMethod("Promise", "resolve", seven, source.token());
        source.cancel();
        co_return resolved.toInt32();
    });
    EXPECT_EQ(value, 7);
}
