#include "JavascriptRuntime/impl/TimerAPI.h"
#include "JsTestSupport.h"
#include "Platform/Tasks/VirtualTaskClock.h"

#include <QRegularExpression>

using namespace std::chrono_literals;
using namespace JavascriptRuntime;
using namespace Platform;

// Timers on virtual time: they fire only when the test advances the clock.
class Timers : public ActorContextTest {
protected:
    void SetUp() override {
        ActorContextTest::SetUp();
        onActor([this] {
            timers = std::make_shared<TimerAPI>();
            timers->install(*context);
            context->setExceptionHandler([this](JSContext, JSValue exception) { raised << exception.toString(); });
        });
    }
    void TearDown() override {
        // Timers still pending hold script values, which go with the clock: on the actor.
        onActor([this] {
            timers.reset();
            install.reset();
            clock.reset();
        });
        ActorContextTest::TearDown();
    }

    // Evaluates script, advances the clock until condition holds (or for the whole wait when
    // there is none), then evaluates check; its text.
    QString afterWaiting(const QString &script, const QString &condition, const QString &check,
                         std::chrono::milliseconds wait = 2s) {
        evaluate(script);
        for (auto waited = 0ms; waited < wait; waited += 5ms) {
            if (!condition.isEmpty() && onActor([&] { return context->evaluateScript(condition).toBool(); }))
                break;
            clock->advance(5ms);
        }
        return evaluate(check);
    }

    bool holds(const QString &id) {
        return onActor([&] { return timers->holdsTimer(id); });
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    std::optional<ScopedService<TaskClock>> install{std::in_place, TaskClock::slot(), clock};
    std::shared_ptr<TimerAPI> timers;
    QStringList raised;
};

TEST_F(Timers, IdsAreDistinctUpperCaseUuids) {
    const QStringList ids =
        evaluate(QStringLiteral("const ids = [setTimeout(() => {}, 1000), setTimeout(() => {}, 1000), "
                                "setInterval(() => {}, 1000)]; ids.forEach(clearTimeout); ids.join(' ')"))
            .split(' ');
    ASSERT_EQ(ids.size(), 3);
    const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    for (const QString &id : ids)
        EXPECT_TRUE(uuid.match(id).hasMatch()) << id.toStdString();
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
}

TEST_F(Timers, EitherClearFunctionClearsEitherKind) {
    const QString fired = afterWaiting(QStringLiteral(R"(
        var fired = [];
        var timeoutId = setTimeout(() => fired.push('timeout'), 5);
        var intervalId = setInterval(() => fired.push('interval'), 5);
        clearInterval(timeoutId);
        clearTimeout(intervalId);
        clearTimeout(intervalId);
        clearTimeout('not an id');
        clearInterval();)"),
                                       {}, QStringLiteral("fired.join()"), 50ms);
    EXPECT_EQ(fired, "");
    EXPECT_FALSE(holds(evaluate(QStringLiteral("timeoutId"))));
    EXPECT_FALSE(holds(evaluate(QStringLiteral("intervalId"))));
}

TEST_F(Timers, AOneShotTimerFiresOnceOnTheActorAndThenLetsGoOfItsEntry) {
    onActor([&] {
        context->setObject(JSNativeFunction([](const JSNativeCall &call) -> std::optional<JSValue> {
                               return JSValue::make(JSActor::shared()->isCurrent(), call.context);
                           }),
                           QStringLiteral("onActor"));
    });
    const QString id = evaluate(QStringLiteral("var runs = []; setTimeout(() => runs.push(onActor()), 5)"));
    EXPECT_TRUE(holds(id));
    EXPECT_EQ(afterWaiting({}, QStringLiteral("runs.length > 0"), QStringLiteral("runs.join()")), "true");
    EXPECT_FALSE(holds(id));
}

TEST_F(Timers, AnIntervalFiresUntilClearedAndGoesOnAfterAThrowingCall) {
    const QString count = afterWaiting(QStringLiteral(R"(
        var count = 0;
        var id = setInterval(() => {
            if (++count === 4) clearInterval(id);
            throw new Error('tick ' + count);
        }, 5);)"),
                                       QStringLiteral("count >= 4"), QStringLiteral("count"));
    // Any further firing would show here.
    EXPECT_EQ(afterWaiting({}, {}, QStringLiteral("count"), 30ms), "4");
    EXPECT_EQ(count, "4");
    EXPECT_EQ(raised, QStringList({"Error: tick 1", "Error: tick 2", "Error: tick 3", "Error: tick 4"}));
    EXPECT_FALSE(holds(evaluate(QStringLiteral("id"))));
}

TEST_F(Timers, OnlyObjectCallbacksAreCalled) {
    const QString called = afterWaiting(QStringLiteral(R"(
        var called = false;
        setTimeout('called = true', 0);
        setTimeout(42, 0);
        setInterval('called = true', 1);
        setTimeout();)"),
                                        {}, QStringLiteral("called"), 30ms);
    EXPECT_EQ(called, "false");
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(Timers, DelaysThatAreAbsentNegativeOrNotNumbersCountAsZero) {
    const QString order = afterWaiting(QStringLiteral(R"(
        var order = [];
        setTimeout(() => order.push('control'), 40);
        setTimeout(() => order.push('absent'));
        setTimeout(() => order.push('negative'), -100);
        setTimeout(() => order.push('text'), 'soon');
        setTimeout(() => order.push('NaN'), NaN);)"),
                                       QStringLiteral("order.length === 5"), QStringLiteral("order.join()"));
    EXPECT_EQ(order, "absent,negative,text,NaN,control");
}

TEST_F(Timers, ACallbackNoScriptReferencesStillFiresAfterCollection) {
    onActor([&] {
        context->evaluateScript(
            QStringLiteral("var fired = false; (function () { setTimeout(function () { fired = true; }, 20); })();"));
        JSGarbageCollect(context->jsGlobalContextRef());
    });
    clock->advance(5ms);
    onActor([&] { JSSynchronousGarbageCollectForDebugging(context->jsGlobalContextRef()); });
    for (int polls = 0; polls < 400 && evaluate(QStringLiteral("fired")) != "true"; ++polls)
        clock->advance(5ms);
    const QString fired = evaluate(QStringLiteral("fired"));
    EXPECT_EQ(fired, "true");
}
