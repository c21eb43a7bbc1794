#include "JavascriptRuntime/JSRuntime.h"
#include "JsTestSupport.h"

#include <QThread>

#include <array>
#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>

using namespace JavascriptRuntime;
using namespace Platform;

using TestSupport::runToCompletion;
using TestSupport::waitUntil;

// Must stay the first test of this program: it needs the actor not to exist yet.
TEST(JsActor, ConcurrentFirstUsesGiveOneInstance) {
    std::array<JSActor *, 8> seen{};
    std::latch start(seen.size());
    std::vector<std::thread> users;
    for (auto &actor : seen)
        users.emplace_back([&] {
            start.arrive_and_wait();
            actor = JSActor::shared().get();
        });
    for (auto &user : users)
        user.join();
    for (JSActor *actor : seen)
        EXPECT_EQ(actor, JSActor::shared().get());
}

TEST(JsActor, AHopFromTheMainThreadRunsOnTheActorAndResumesOnTheMainThread) {
    QThread *const main = QThread::currentThread();
    const auto [ranOn, resumedOn] = runToCompletion([]() -> QCoro::Task<std::pair<QThread *, QThread *>> {
        QThread *const ranOn = co_await JSActor::shared()->run([] { return QThread::currentThread(); });
        co_return std::pair(ranOn, QThread::currentThread());
    }());
    EXPECT_NE(ranOn, main);
    EXPECT_EQ(ranOn, JSActor::shared()->context()->thread());
    EXPECT_EQ(resumedOn, main);
}

TEST(JsActor, ACallerOnTheActorContinuesWithoutAHop) {
    const bool ranInline = onActor([] {
        bool ran = false;
        const auto nested = JSActor::shared()->run([&] { ran = true; });
        return ran && nested.isReady();
    });
    EXPECT_TRUE(ranInline);
}

TEST(JsActor, ABlockingRunGivesTheActorsResultOrItsExceptionAndRunsInlineThere) {
    QThread *const actorThread = JSActor::shared()->context()->thread();
    EXPECT_EQ(JSActor::shared()->runBlocking([] { return QThread::currentThread(); }), actorThread);
    EXPECT_THROW(JSActor::shared()->runBlocking([]() -> int { throw std::runtime_error("refused"); }),
                 std::runtime_error);
    // No event loop runs on the caller meanwhile, so nothing queued there can re-enter it.
    bool queuedRan = false;
    QMetaObject::invokeMethod(
        qApp, [&] { queuedRan = true; }, Qt::QueuedConnection);
    EXPECT_FALSE(JSActor::shared()->runBlocking([&] { return queuedRan; }));
    EXPECT_TRUE(waitUntil([&] { return queuedRan; }));
    EXPECT_TRUE(onActor([] { return JSActor::shared()->runBlocking([] { return JSActor::shared()->isCurrent(); }); }));
}

TEST(JsActor, AReleaseFromElsewhereRunsAndDropsItsCapturesOnTheActor) {
    struct Witness {
        std::atomic<QThread *> *destroyedOn;
        ~Witness() { *destroyedOn = QThread::currentThread(); }
    };
    std::atomic<QThread *> ranOn = nullptr;
    std::atomic<QThread *> destroyedOn = nullptr;
    {
        auto witness = std::shared_ptr<Witness>(new Witness{&destroyedOn});
        JSActor::shared()->release([&ranOn, witness = std::move(witness)] { ranOn = QThread::currentThread(); });
    }
    QThread *const actorThread = JSActor::shared()->context()->thread();
    EXPECT_TRUE(waitUntil([&] { return destroyedOn == actorThread; }));
    EXPECT_EQ(ranOn, actorThread);
}

TEST(JsActor, WhileOneJobAwaitsTheActorRunsOthers) {
    std::optional<JSContext> context;
    onActor([&] {
        context.emplace();
        context->evaluateScript(QStringLiteral(
            "var release; function whenReleased() { return new Promise(resolve => { release = resolve; }); }"));
    });
    auto waiting = JSActor::shared()->run([&]() -> QCoro::Task<QString> {
        const JSValue value = co_await context->callAsyncFunction("whenReleased", {});
        co_return value.toString();
    });
    onActor([&] { context->callFunction(QStringLiteral("release"), {"by another job"}); });
    EXPECT_EQ(runToCompletion(std::move(waiting)), "by another job");
    onActor([&] { context.reset(); });
}

// Runtimes

namespace {
const auto client = std::make_shared<NoNetworkHTTPClient>();
}

TEST(JsRuntime, TwoRuntimesShareNoGlobals) {
    const auto [ownGlobal, otherGlobal, sameTimers] = onActor([] {
        const JSRuntime first(client);
        const JSRuntime second(client);
        first.context().evaluateScript(QStringLiteral("var onlyHere = 'first'"));
        return std::tuple(first.context().objectForKeyedSubscript(QStringLiteral("onlyHere")).toString(),
                          second.context().objectForKeyedSubscript(QStringLiteral("onlyHere")).isUndefined(),
                          JSValueIsStrictEqual(first.context().jsGlobalContextRef(),
                                               first.context().objectForKeyedSubscript("setTimeout").jsValueRef(),
                                               second.context().objectForKeyedSubscript("setTimeout").jsValueRef()));
    });
    EXPECT_EQ(ownGlobal, "first");
    EXPECT_TRUE(otherGlobal);
    EXPECT_FALSE(sameTimers);
}

namespace {
// Gives every name the runtime installs a value, as the complete set of globals will.
QString fillAllNames() {
    QString script;
    for (const QString &name : JSRuntime::globalNames)
        script += QStringLiteral("if (typeof %1 === 'undefined') globalThis.%1 = {};\n").arg(name);
    return script + QStringLiteral("var fromScript = 'kept';");
}

// The names that still hold something other than undefined, then the script global.
QString readNames(const JSContext &context) {
    QStringList defined;
    for (const QString &name : JSRuntime::globalNames)
        if (!context.objectForKeyedSubscript(name).isUndefined())
            defined << name;
    return defined.join(',') + "|" + context.objectForKeyedSubscript(QStringLiteral("fromScript")).toString();
}
}  // namespace

TEST(JsRuntime, ReleaseClearsTheFifteenNamesButKeepsScriptGlobals) {
    const auto [before, after] = onActor([] {
        auto runtime = std::make_unique<JSRuntime>(client);
        JSContext kept = runtime->context();
        kept.evaluateScript(fillAllNames());
        const QString installed = readNames(kept);
        runtime.reset();
        return std::pair(installed, readNames(kept));
    });
    EXPECT_EQ(before, JSRuntime::globalNames.join(',') + "|kept");
    EXPECT_EQ(after, "|kept");
}

TEST(JsRuntime, ARuntimeReleasedOffTheActorIsClearedOnTheActor) {
    std::optional<JSContext> kept;
    std::atomic<QThread *> clearedOn = nullptr;
    auto runtime = onActor([&] {
        auto made = std::make_unique<JSRuntime>(client);
        kept = made->context();
        kept->evaluateScript(fillAllNames());
        // The last name cleared reports the thread that clears it.
        kept->setObject(JSNativeFunction([&](const JSNativeCall &) -> std::optional<JSValue> {
                            clearedOn = QThread::currentThread();
                            return std::nullopt;
                        }),
                        QStringLiteral("reportThread"));
        kept->evaluateScript(QStringLiteral(
            "Object.defineProperty(globalThis, 'crypto', { set(value) { reportThread(); }, configurable: true })"));
        return made;
    });
    runtime.reset();
    ASSERT_TRUE(waitUntil([&] { return clearedOn.load() != nullptr; }));
    EXPECT_EQ(clearedOn.load(), JSActor::shared()->context()->thread());
    EXPECT_EQ(onActor([&] { return readNames(*kept); }), "|kept");
    onActor([&] { kept.reset(); });
}
