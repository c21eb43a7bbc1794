#include "JsTestSupport.h"

#include <stdexcept>

// The engine's own memory pressure handler, which its periodic full collection reads.
namespace WTF {
class MemoryPressureHandler {
public:
    static MemoryPressureHandler &singleton();
};
}  // namespace WTF

using namespace JavascriptRuntime;
using namespace Platform;

using testing::ElementsAre;
using testing::Pair;

namespace {
nlohmann::json jsonAt(const ErrorUserInfo &info, const QString &key) { return std::get<nlohmann::json>(info.at(key)); }
}  // namespace

// Exceptions

using ContextExceptions = ActorContextTest;

TEST_F(ContextExceptions, ARaisingCallReturnsUndefinedAndTheDefaultHandlerStoresTheException) {
    const auto [completion, stored] = onActor([&] {
        const JSValue result = context->evaluateScript(QStringLiteral("throw new TypeError('bad')"));
        return std::pair(result.isUndefined(), context->exception()->toString());
    });
    EXPECT_TRUE(completion);
    EXPECT_EQ(stored, "TypeError: bad");
}

TEST_F(ContextExceptions, AnInstalledHandlerReceivesEveryRaisedException) {
    const QStringList seen = onActor([&] {
        QStringList messages;
        context->setExceptionHandler([&](JSContext, JSValue exception) { messages << exception.toString(); });
        context->evaluateScript(QStringLiteral("function f() { throw 'from f'; }"));
        context->callFunction(QStringLiteral("f"), {});
        context->callFunction(QStringLiteral("missing"), {});
        context->evaluateScript(QStringLiteral("({}).method()"));
        context->setExceptionHandler({});
        EXPECT_FALSE(context->exception().has_value());
        return messages;
    });
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0], "from f");
    EXPECT_THAT(seen[1].toStdString(), testing::StartsWith("TypeError"));
    EXPECT_THAT(seen[2].toStdString(), testing::StartsWith("TypeError"));
}

TEST_F(ContextExceptions, OnlyACallThatCannotBeMadeGivesNothing) {
    const auto outcome = onActor([&] {
        context->evaluateScript(
            QStringLiteral("var plain = {}; var holder = { notCallable: 1, answer() { return 42; } };"));
        const JSValue plain = context->objectForKeyedSubscript(QStringLiteral("plain"));
        const JSValue holder = context->objectForKeyedSubscript(QStringLiteral("holder"));
        const bool called = plain.call({}).has_value();
        const bool constructed = plain.construct({}).has_value();
        const int answer = holder.invokeMethod(QStringLiteral("answer"), {})->toInt32();
        EXPECT_FALSE(context->exception().has_value());
        const bool missingIsUndefined = holder.invokeMethod(QStringLiteral("missing"), {})->isUndefined();
        return std::tuple(called, constructed, answer, missingIsUndefined, context->exception().has_value());
    });
    EXPECT_EQ(outcome, std::tuple(false, false, 42, true, true));
}

// Values

using ContextValues = ActorContextTest;

TEST_F(ContextValues, ArgumentsBridgeIntoScriptValues) {
    const QString text = onActor([&] {
        context->evaluateScript(QStringLiteral("function show(...values) { return JSON.stringify(values); }"));
        const JSArgument::Map map{{QStringLiteral("b"), 2}, {QStringLiteral("a"), JSArgument::List{true, "x"}}};
        return context
            ->callFunction(QStringLiteral("show"),
                           {"text", 1.5, false, map, JSArgument(), std::nullopt, JSValue::undefined(*context)})
            ->toString();
    });
    EXPECT_EQ(text, R"(["text",1.5,false,{"a":[true,"x"],"b":2},null,null,null])");
}

TEST_F(ContextValues, NativeFunctionsSeeTheirArgumentsAndThis) {
    const QString text = onActor([&] {
        context->setObject(JSNativeFunction([](const JSNativeCall &call) -> std::optional<JSValue> {
                               const QString joined =
                                   call.thisValue.valueForProperty(QStringLiteral("name")).toString() + ":" +
                                   call.argument(0).toString() + ":" + call.argument(5).toString();
                               return JSValue::make(joined, call.context);
                           }),
                           QStringLiteral("native"));
        return context->evaluateScript(QStringLiteral("({ name: 'receiver', native }).native('first')")).toString();
    });
    EXPECT_EQ(text, "receiver:first:undefined");
}

TEST_F(ContextValues, ANativeFunctionThatThrowsRaisesAnErrorInTheScript) {
    const QString text = onActor([&] {
        context->setObject(JSNativeFunction([](const JSNativeCall &) -> std::optional<JSValue> {
                               throw std::runtime_error("native failure");
                           }),
                           QStringLiteral("failing"));
        return context->evaluateScript(QStringLiteral("try { failing(); 'no error' } catch (e) { e.message }"))
            .toString();
    });
    EXPECT_EQ(text, "native failure");
}

TEST_F(ContextValues, ConversionsFollowTheScriptsRules) {
    const auto converted = onActor([&] {
        const JSValue symbol = context->evaluateScript(QStringLiteral("Symbol('s')"));
        const JSValue number = context->evaluateScript(QStringLiteral("'4294967297.9'"));
        return std::tuple(symbol.toString().isNull(), number.toInt32(), number.toDouble(),
                          context->evaluateScript(QStringLiteral("''")).toBool(),
                          context->evaluateScript(QStringLiteral("(function () {})")).isFunction());
    });
    EXPECT_EQ(converted, std::tuple(true, 1, 4294967297.9, false, true));
}

TEST_F(ContextValues, ToDictionaryGivesEnumerablePropertiesAndNativeErrorsUnchanged) {
    const auto error = std::make_exception_ptr(URLError(URLError::timedOut));
    const auto [dictionary, ofArray, ofText] = onActor([&] {
        const JSValue object = context->evaluateScript(QStringLiteral(
            "({ text: 'x', count: 2, nested: { list: [1, null], when: undefined }, skipped: undefined })"));
        object.setValue(JSValue::wrappingNativeError(error, *context), QStringLiteral("error"));
        return std::tuple(object.toDictionary(), context->evaluateScript(QStringLiteral("[1]")).toDictionary(),
                          context->evaluateScript(QStringLiteral("'x'")).toDictionary());
    });
    ASSERT_TRUE(dictionary.has_value());
    EXPECT_EQ(dictionary->size(), 4u);
    EXPECT_EQ(jsonAt(*dictionary, "text"), "x");
    EXPECT_EQ(jsonAt(*dictionary, "count"), 2);
    EXPECT_EQ(jsonAt(*dictionary, "nested"), nlohmann::json::parse(R"({"list":[1,null]})"));
    EXPECT_EQ(std::get<std::exception_ptr>(dictionary->at("error")), error);
    EXPECT_FALSE(ofArray.has_value());
    EXPECT_FALSE(ofText.has_value());
}

TEST_F(ContextValues, ContextsAreFoundFromTheReferencesNativesReceive) {
    const auto [found, same, gone] = onActor([&] {
        const auto lookedUp = JSContext::fromRef(context->jsGlobalContextRef());
        JSGlobalContextRef foreign = JSGlobalContextCreate(nullptr);
        const bool foreignFound = JSContext::fromRef(foreign).has_value();
        JSGlobalContextRelease(foreign);
        return std::tuple(lookedUp.has_value(), lookedUp && *lookedUp == *context, foreignFound);
    });
    EXPECT_TRUE(found);
    EXPECT_TRUE(same);
    EXPECT_FALSE(gone);
}

// The engine's periodic full collection, due after some minutes of checks, makes its memory
// pressure handler on the actor's thread: that needs the main run loop a context sets up.
TEST_F(ContextValues, TheEnginesTimedCollectionFindsItsRunLoop) {
    onActor([] { WTF::MemoryPressureHandler::singleton(); });
    EXPECT_EQ(evaluate(QStringLiteral("1 + 1")), QStringLiteral("2"));
}

// A collection asked for runs at once and in full: what nothing reaches is gone after it, what is
// still reached stays. The engine on its own would not collect so few objects for a long while.
TEST_F(ContextValues, CollectGarbageFreesWhatNothingReachesAtOnce) {
    const auto alive = [&] {
        return evaluate(QStringLiteral("String(refs.filter((ref) => ref.deref() !== undefined).length)")).toInt();
    };
    evaluate(
        QStringLiteral("globalThis.kept = []; globalThis.refs = [];"
                       "for (let i = 0; i < 1000; i++) {"
                       "  const object = { i }; refs.push(new WeakRef(object)); if (i % 10 === 0) kept.push(object);"
                       "}"));
    EXPECT_EQ(alive(), 1000);
    onActor([&] { context->collectGarbage(); });
    // The kept hundred, and perhaps a few that the collector's scan of the stack still found.
    const int afterwards = alive();
    EXPECT_GE(afterwards, 100);
    EXPECT_LT(afterwards, 150);
    EXPECT_EQ(evaluate(QStringLiteral("String(kept.every((object, n) => object.i === n * 10))")),
              QStringLiteral("true"));
}
