#include "JavascriptRuntime/JSValueCodingError.h"
#include "JsTestSupport.h"

#include <functional>

using namespace JavascriptRuntime;
using namespace Platform;

using testing::HasSubstr;
using testing::StartsWith;

namespace {
const QString describedBy = PlatformError::localizedDescriptionKey;

ErrorUserInfo texts(std::initializer_list<std::pair<QString, std::string>> entries) {
    ErrorUserInfo info;
    for (const auto &[key, value] : entries)
        info.emplace(key, nlohmann::json(value));
    return info;
}

// How an awaited call ended, brought back from the actor as plain values.
struct Settled {
    std::optional<QString> value;  // the resolved value's JSON text
    std::optional<PlatformError> error;
};

using AsyncCall = std::function<QCoro::Task<JSValue>(JSContext &)>;

QCoro::Task<Settled> settle(JSContext &context, const AsyncCall &call) {
    Settled settled;
    try {
        const JSValue value = co_await call(context);
        settled.value = context.callFunction(QStringLiteral("stringify"), {value})->toString();
    } catch (const PlatformError &error) {
        settled.error = error;
    }
    co_return settled;
}

const char *const prelude = R"(
    function stringify(value) { return JSON.stringify(value); }
    var api = {
        resolved() { return Promise.resolve({ ok: true }); },
        nothing() { return null; },
        plainValue() { return 42; },
        thenThrows() { return { then() { throw new Error('then failed'); } }; },
        resolvesThenRejects() { return { then(resolve, reject) { resolve('first'); reject('second'); } }; },
        rejectsThenResolves() { return { then(resolve, reject) { reject('first'); resolve('second'); } }; },
    };
    function rejectWith(value) { return Promise.reject(value); }
    function errorWithReason() { const e = new Error('timed out'); e.reason = 'TimeoutError'; return Promise.reject(e); }
    function returnsUndefined() {}
)";

struct AwaitCase {
    const char *name;
    AsyncCall call;
    std::optional<QString> value;
    std::optional<PlatformError> error;
};

AsyncCall function(const char *key, JSArgumentList arguments = {}) {
    return [=](JSContext &context) { return context.callAsyncFunction(QString::fromUtf8(key), arguments); };
}
AsyncCall method(const char *methodKey) {
    return [=](JSContext &context) {
        return context.invokeAsyncMethod(QStringLiteral("api"), QString::fromUtf8(methodKey), {});
    };
}
}  // namespace

using AsyncCalls = ActorContextTest;

TEST_F(AsyncCalls, SettleAsTheirPromisesDo) {
    const auto carried = std::make_exception_ptr(URLError(URLError::timedOut));
    const std::vector<AwaitCase> cases = {
        {"resolved promise", method("resolved"), R"({"ok":true})", {}},
        {"rejected with a plain object",
         [](JSContext &context) {
             return context.callAsyncFunction(QStringLiteral("rejectWith"),
                                              {JSArgument::Map{{"code", "E_BUSY"}, {"message", "busy"}}});
         },
         {},
         PlatformError("rejectWith", 0, texts({{"code", "E_BUSY"}, {"message", "busy"}}))},
        {"rejected with an Error",
         function("eval", {"Promise.reject(new RangeError('out of range'))"}),
         {},
         PlatformError("eval", 0,
                       texts({{"name", "RangeError"}, {"message", "out of range"}, {"reason", "undefined"}}))},
        {"rejected with an Error carrying an enumerable reason",
         function("errorWithReason"),
         {},
         PlatformError("errorWithReason", 0, texts({{"reason", "TimeoutError"}}))},
        {"rejected with a string",
         function("rejectWith", {"plain words"}),
         {},
         PlatformError("rejectWith", 0, texts({{describedBy, "plain words"}}))},
        {"rejected with undefined",
         [](JSContext &context) {
             return context.callAsyncFunction(QStringLiteral("rejectWith"), {JSValue::undefined(context)});
         },
         {},
         PlatformError("rejectWith", 0, texts({{describedBy, "undefined"}}))},
        {"rejected with a native error",
         [carried](JSContext &context) {
             JSValue reason = JSValue::newObject(context);
             reason.setValue("FetchError", "name");
             reason.setValue(JSValue::wrappingNativeError(carried, context), "error");
             return context.callAsyncFunction(QStringLiteral("rejectWith"), {reason});
         },
         {},
         PlatformError("rejectWith", 0, {{"name", nlohmann::json("FetchError")}, {"error", carried}})},
        {"function returning undefined",
         function("returnsUndefined"),
         {},
         PlatformError("returnsUndefined", 1,
                       texts({{describedBy, "callAsyncFunction failed or returned an unexpected value."}}))},
        {"missing function",
         function("noSuchFunction"),
         {},
         PlatformError("noSuchFunction", 1,
                       texts({{describedBy, "callAsyncFunction failed or returned an unexpected value."}}))},
        {"method returning null",
         method("nothing"),
         {},
         PlatformError("api", 1, texts({{describedBy, "invokeAsyncMethod failed or returned an unexpected value."}}))},
        {"method returning a value without then",
         method("plainValue"),
         {},
         PlatformError("api", 1, texts({{describedBy, "invokeAsyncMethod failed or returned an unexpected value."}}))},
        {"then that raises",
         method("thenThrows"),
         {},
         PlatformError("api", 1, texts({{describedBy, "invokeAsyncMethod failed or returned an unexpected value."}}))},
        {"value function returning nothing",
         [](JSContext &context) {
             return context.objectForKeyedSubscript("returnsUndefined").callAsyncFunction(QStringLiteral("label"), {});
         },
         {},
         PlatformError("label", 1,
                       texts({{describedBy, "JavaScript execution failed or returned an unexpected value."}}))},
        {"value method returning a plain value",
         [](JSContext &context) {
             return context.objectForKeyedSubscript("api").invokeAsyncMethod(QStringLiteral("plainValue"), {});
         },
         {},
         PlatformError("plainValue", 1,
                       texts({{describedBy, "JavaScript execution failed or returned an unexpected value."}}))},
        {"value method resolving",
         [](JSContext &context) {
             return context.objectForKeyedSubscript("api").invokeAsyncMethod(QStringLiteral("resolved"), {});
         },
         R"({"ok":true})",
         {}},
        {"resolve before reject", method("resolvesThenRejects"), R"("first")", {}},
        {"reject before resolve",
         method("rejectsThenResolves"),
         {},
         PlatformError("api", 0, texts({{describedBy, "first"}}))},
    };
    onActor([&] { context->evaluateScript(QString::fromUtf8(prelude)); });
    for (const auto &awaitCase : cases) {
        SCOPED_TRACE(awaitCase.name);
        const Settled settled =
            onActor([&]() -> QCoro::Task<Settled> { co_return co_await settle(*context, awaitCase.call); });
        EXPECT_EQ(settled.value, awaitCase.value);
        EXPECT_EQ(settled.error, awaitCase.error)
            << (settled.error ? settled.error->description().toStdString() : "") << " expected "
            << (awaitCase.error ? awaitCase.error->description().toStdString() : "");
    }
}

TEST_F(AsyncCalls, AFailedCallFailsAtOnceWithoutWaiting) {
    const bool settledBeforeSuspending = onActor([&] {
        const auto task = context->callAsyncFunction(QStringLiteral("noSuchFunction"), {});
        return task.isReady();
    });
    EXPECT_TRUE(settledBeforeSuspending);
}

TEST_F(AsyncCalls, CallFunctionReturnsWhatTheFunctionReturned) {
    const auto [sum, missing] = onActor([&] {
        context->evaluateScript(QStringLiteral("function add(a, b) { return a + b; }"));
        return std::pair(context->callFunction(QStringLiteral("add"), {2, 3})->toInt32(),
                         context->callFunction(QStringLiteral("absent"), {})->isUndefined());
    });
    EXPECT_EQ(sum, 5);
    EXPECT_TRUE(missing);
}

// JSON coding

namespace {
const JSCallSite textField(QStringLiteral("check()"), QStringLiteral("OVCore/TextField"), 7);
const QString encodeMethod = QStringLiteral("[check() (OVCore/TextField:7) -> JSValue.encodeToJSONData] ");
const QString decodeMethod = QStringLiteral("[check() (OVCore/TextField:7) -> JSContext.encodeToJSValue] ");

struct CodingOutcome {
    std::optional<std::string> json;
    std::optional<QString> message;
    QString description;
};

CodingOutcome encode(JSContext &context, const QString &script) {
    try {
        return {context.evaluateScript(script).encodeToJSONData(textField).toStdString(), {}, {}};
    } catch (const JSValueCodingError &error) {
        EXPECT_EQ(error.category(), JSValueCodingError::Category::JSValueToJSON);
        EXPECT_EQ(error.method(), encodeMethod);
        EXPECT_FALSE(error.code() || error.traceID() || error.underlyingError());
        return {{}, error.message(), error.description()};
    }
}
}  // namespace

using JsonCoding = ActorContextTest;

TEST_F(JsonCoding, OnlyObjectsAndArraysEncodeAsCompactJson) {
    struct Case {
        const char *script;
        std::optional<std::string> json;
        std::optional<QString> message;
    };
    const QString notAContainer = QStringLiteral("The converted native object is not a valid JSON container: ");
    const std::vector<Case> cases = {
        {"({ b: [true, null, 'x'], a: 1.5, big: 12345678901, gone: undefined, f() {} })",
         R"({"b":[true,null,"x"],"a":1.5,"big":12345678901,"f":{}})",
         {}},
        {"[1, undefined, { nested: {} }]", R"([1,null,{"nested":{}}])", {}},
        {"'words'", {}, notAContainer + "words"},
        {"42", {}, notAContainer + "42"},
        {"true", {}, notAContainer + "true"},
        {"null", {}, QStringLiteral("Value is missing")},
        {"undefined", {}, QStringLiteral("Value is missing")},
        {"({ when: new Date(0) })", {}, {}},
        {"({ ratio: NaN })", {}, notAContainer + "{\n  \"ratio\": null\n}"},
        {"(() => { const o = {}; o.self = o; return o; })()", {}, notAContainer + "{\n  \"self\": null\n}"},
        {"Symbol('tag')",
         {},
         QStringLiteral("The JSValue cannot be converted into a native object. Symbol: \n\t - Symbol(tag)")},
        {"12n", {}, QStringLiteral("The JSValue cannot be converted into a native object. UNKNOWN: \n\t - 12")},
    };
    for (const auto &codingCase : cases) {
        SCOPED_TRACE(codingCase.script);
        const CodingOutcome outcome = onActor([&] { return encode(*context, QString::fromUtf8(codingCase.script)); });
        EXPECT_EQ(outcome.json, codingCase.json);
        if (codingCase.message)
            EXPECT_EQ(outcome.message, codingCase.message);
        else
            EXPECT_EQ(outcome.message.has_value(), !codingCase.json.has_value());
    }
}

TEST_F(JsonCoding, TheEnginesOwnStringifyWritesPlainDataAndRefusesTheRest) {
    struct Case {
        const char *script;
        std::optional<std::string> json;
    };
    const std::vector<Case> cases = {
        {"({ b: [true, null, 'x\u00e9\"'], a: 1.5, big: 12345678901, n: -0, gone: undefined, f() {} })",
         R"({"b":[true,null,"xé\""],"a":1.5,"big":12345678901,"n":0})"},
        {"[1, undefined, { nested: {} }, NaN]", R"([1,null,{"nested":{}},null])"},
        {"'words'", {}},
        {"42", {}},
        {"null", {}},
        {"undefined", {}},
        {"(() => { const o = {}; o.self = o; return o; })()", {}},
    };
    for (const auto &codingCase : cases) {
        SCOPED_TRACE(codingCase.script);
        const std::optional<std::string> json = onActor([&]() -> std::optional<std::string> {
            try {
                return context->evaluateScript(QString::fromUtf8(codingCase.script))
                    .encodeToJSONText(textField)
                    .toStdString();
            } catch (const JSValueCodingError &error) {
                EXPECT_EQ(error.category(), JSValueCodingError::Category::JSValueToJSON);
                EXPECT_TRUE(error.message() && !error.message()->isEmpty());
                return std::nullopt;
            }
        });
        EXPECT_EQ(json, codingCase.json);
    }
}

TEST_F(JsonCoding, DescriptionsRepeatTheMethodBeforeTheMessage) {
    const CodingOutcome outcome = onActor([&] { return encode(*context, QStringLiteral("null")); });
    EXPECT_EQ(outcome.description,
              "Decode JSValue to JSON failed at [check() (OVCore/TextField:7) -> JSValue.encodeToJSONData]  at "
              "[check() (OVCore/TextField:7) -> JSValue.encodeToJSONData] \n\tValue is missing");
    const JSValueCodingError withoutMessage(JSValueCodingError::Category::JSONToJSValue, decodeMethod, std::nullopt);
    EXPECT_EQ(withoutMessage.description(),
              "Encode JSON to JSValue failed at [check() (OVCore/TextField:7) -> JSContext.encodeToJSValue] ");
    EXPECT_EQ(QString::fromUtf8(withoutMessage.what()), withoutMessage.description());
}

TEST_F(JsonCoding, TheCallSiteDefaultsToTheCaller) {
    const auto [method, line] = onActor([&] {
        const int callLine = __LINE__ + 2;
        try {
            context->encodeToJSValue("null");
            return std::pair(QString(), 0);
        } catch (const JSValueCodingError &error) {
            return std::pair(error.method(), callLine);
        }
    });
    EXPECT_THAT(method.toStdString(), StartsWith("["));
    EXPECT_THAT(
        method.toStdString(),
        HasSubstr(QStringLiteral("JsCallsTest.cpp:%1) -> JSContext.encodeToJSValue] ").arg(line).toStdString()));
}

namespace {
struct DecodeCase {
    const char *name;
    QByteArray data;
    std::optional<QString> message;  // exact, or a prefix when prefixOnly
    bool prefixOnly = false;
};
}  // namespace

TEST_F(JsonCoding, DecodingGivesAValueOrTheFailuresMessage) {
    const std::vector<DecodeCase> cases = {
        {"object", R"({"a":[1,2]})", {}},
        {"number at top level", "42", {}},
        {"null", "null", QStringLiteral("JSON.parse produced an invalid JSValue")},
        {"malformed", "{\"a\":", QStringLiteral("JSON.parse threw: SyntaxError"), true},
        {"not UTF-8", QByteArray("{\"a\":\"\xff\"}"), QStringLiteral("Data is not valid UTF-8")},
    };
    for (const auto &decodeCase : cases) {
        SCOPED_TRACE(decodeCase.name);
        // An exception stored before the call neither fails a good parse nor is lost.
        const auto [message, description, sentinelKept, valueText] = onActor([&] {
            const JSValue sentinel = JSValue::make("earlier exception", *context);
            context->setException(sentinel);
            std::optional<QString> failure;
            QString text, valueJson;
            try {
                const JSValue decoded = context->encodeToJSValue(decodeCase.data, textField);
                valueJson = context->evaluateScript(QStringLiteral("JSON.stringify")).call({decoded})->toString();
            } catch (const JSValueCodingError &error) {
                failure = error.message();
                text = error.description();
            }
            return std::tuple(failure, text, context->exception()->toString() == "earlier exception", valueJson);
        });
        EXPECT_TRUE(sentinelKept);
        if (!decodeCase.message) {
            EXPECT_EQ(valueText, QString::fromUtf8(decodeCase.data));
            continue;
        }
        ASSERT_TRUE(message.has_value());
        if (decodeCase.prefixOnly)
            EXPECT_THAT(message->toStdString(), StartsWith(decodeCase.message->toStdString()));
        else
            EXPECT_EQ(message, decodeCase.message);
        EXPECT_EQ(description,
                  "Encode JSON to JSValue failed at " + decodeMethod + " at " + decodeMethod + "\n\t" + *message);
    }
}

TEST_F(JsonCoding, DecodingWithAHandlerThatOnlyLogsReportsAnInvalidValue) {
    const std::optional<QString> message = onActor([&]() -> std::optional<QString> {
        context->setExceptionHandler([](JSContext, JSValue) {});
        try {
            context->encodeToJSValue("{oops}");
        } catch (const JSValueCodingError &error) {
            return error.message();
        }
        return std::nullopt;
    });
    EXPECT_EQ(message, "JSON.parse produced an invalid JSValue");
}

TEST_F(JsonCoding, DecodingWithoutJsonParseFails) {
    const std::optional<QString> message = onActor([&]() -> std::optional<QString> {
        context->evaluateScript(QStringLiteral("delete globalThis.JSON"));
        try {
            context->encodeToJSValue("{}");
        } catch (const JSValueCodingError &error) {
            return error.message();
        }
        return std::nullopt;
    });
    EXPECT_EQ(message, "JSON.parse is not available in context");
}
