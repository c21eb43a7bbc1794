#include "JavascriptRuntime/impl/MockClient.h"
#include "JsTestSupport.h"
#include "Platform/Tasks/VirtualTaskClock.h"

using namespace std::chrono_literals;
using namespace JavascriptRuntime;
using namespace Platform;

class JsGlobals : public RuntimeTest {};

TEST_F(JsGlobals, AFreshRuntimeHasTheFifteenNamesAndNoFormData) {
    for (const QString &name : JSRuntime::globalNames)
        EXPECT_NE(evaluate("typeof " + name), "undefined") << name.toStdString();
    EXPECT_EQ(evaluate("typeof FormData"), "undefined");
    EXPECT_EQ(evaluate("[typeof fetch, typeof console.log, typeof crypto.randomUUID, typeof setTimeout].join()"),
              "function,function,function,function");
}

TEST_F(JsGlobals, ConstructorsWorkWithAndWithoutNew) {
    for (const char *name :
         {"Blob", "AbortSignal", "AbortController", "Request", "Headers", "URLSearchParams", "URL", "TextEncoder"}) {
        const QString script = QStringLiteral("typeof new %1('https://h/') + typeof %1('https://h/')").arg(name);
        EXPECT_EQ(evaluate(script), "objectobject") << name;
    }
}

TEST_F(JsGlobals, ObjectsShowOnlyTheirOwnMembers) {
    EXPECT_EQ(evaluate("const u = new URL('https://h/#f'); ['hash', 'href', 'fragment'].map(m => m in u).join()"),
              "false,false,true");
    EXPECT_EQ(evaluate("['size', 'slice', 'text'].map(m => m in new Blob('')).join()"), "false,false,true");
    // Assigning a read-only member is ignored, also in strict code.
    EXPECT_EQ(evaluate("'use strict'; const r = new Request('https://h/'); r.method = 'PUT'; r.method"), "GET");
}

TEST(JsGlobalsRuntimes, EachRuntimeHasItsOwnFetchAndTimers) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> install(TaskClock::slot(), clock);
    const auto [first, second] = onActor([] {
        return std::pair(std::make_shared<JSRuntime>(std::make_shared<MockClient>(QUrl("https://h/"), "first", 200)),
                         std::make_shared<JSRuntime>(std::make_shared<MockClient>(QUrl("https://h/"), "second", 200)));
    });
    const auto evaluate = [](const std::shared_ptr<JSRuntime> &runtime, const QString &script) {
        return onActor([&] { return runtime->context().evaluateScript(script).toString(); });
    };
    const QString fetchText = "var got; fetch('https://h/').then(r => r.text()).then(t => got = t)";
    evaluate(first, fetchText);
    evaluate(second, fetchText);
    const QString id = evaluate(first, "var fired = false; setTimeout(() => fired = true, 10)");
    evaluate(second, QStringLiteral("clearTimeout('%1')").arg(id));

    clock->advance(600ms);
    EXPECT_EQ(evaluate(first, "got + ' ' + fired"), "first true");
    EXPECT_EQ(evaluate(second, "got"), "second");
}
