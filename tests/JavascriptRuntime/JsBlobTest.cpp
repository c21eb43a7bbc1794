#include "JavascriptRuntime/impl/AbortSignal.h"
#include "JsTestSupport.h"

using namespace JavascriptRuntime;

// Blob, TextEncoder, AbortSignal and AbortController.
class JsSmallClasses : public RuntimeTest {};

TEST_F(JsSmallClasses, BlobsHoldTheTextOfTheirArgument) {
    // Promises that are already settled: their reactions have run when the script returns.
    evaluate(
        "var read = []; for (const b of [new Blob(['a', 'b']), new Blob(), new Blob('é')]) "
        "b.text().then(t => read.push(t))");
    EXPECT_EQ(evaluate("read.join('|')"), "a,b|undefined|é");
    evaluate(
        "var bytes = []; for (const b of [new Blob('é'), new Blob('')]) "
        "b.arrayBuffer().then(buffer => bytes.push(buffer instanceof ArrayBuffer, [...new Uint8Array(buffer)]))");
    EXPECT_EQ(evaluate("JSON.stringify(bytes)"), "[true,[195,169],true,[]]");
    // A lone surrogate has no UTF-8.
    evaluate("var refused; new Blob('\\uD800').arrayBuffer().catch(reason => refused = reason)");
    EXPECT_EQ(evaluate("refused"), "Failed to convert blob content to ArrayBuffer");
}

TEST_F(JsSmallClasses, TextEncoderAlwaysEncodesUtf8IntoAPlainArray) {
    EXPECT_EQ(evaluate("const e = new TextEncoder(); const before = e.encoding; e.encoding = 'latin1'; "
                       "[before, e.encoding, Array.isArray(e.encode('é')), JSON.stringify(e.encode('é')), "
                       "e.encode().length, e.encode('').length].join('|')"),
              "utf-8|latin1|true|[195,169]|9|0");
}

TEST_F(JsSmallClasses, AbortingRunsTheHandlerEveryTime) {
    const auto [signal, second] = onActor([this] {
        JSContext context = runtime->context();
        context.evaluateScript(
            "var controller = new AbortController(); var first = controller.signal; "
            "var second = new AbortSignal();");
        return std::pair(AbortSignal::fromJSValue(context.objectForKeyedSubscript("first")),
                         AbortSignal::fromJSValue(context.objectForKeyedSubscript("second")));
    });
    ASSERT_TRUE(signal && second);
    int calls = 0;
    int secondCalls = 0;
    onActor([&] {
        signal->onAbort = [&] { ++calls; };
        second->onAbort = [&] { ++secondCalls; };
    });
    evaluate("first.aborted = true; first.aborted = true; first.aborted = false; controller.abort()");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(evaluate("[controller.signal === first, first.aborted].join()"), "true,true");

    // Another signal in its place takes the aborts; null leaves the controller without one.
    evaluate("controller.signal = second; controller.abort(); var same = controller.signal === second");
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(evaluate("controller.signal = null; controller.abort(); [same, String(controller.signal)].join()"),
              "true,undefined");
    EXPECT_EQ(secondCalls, 1);
    onActor([&] {
        signal->onAbort = nullptr;
        second->onAbort = nullptr;
    });
}

TEST_F(JsSmallClasses, ASignalWithoutHandlerJustChangesItsFlag) {
    EXPECT_EQ(evaluate("const s = AbortSignal(); const before = s.aborted; s.aborted = 1; [before, s.aborted].join()"),
              "false,true");
}
