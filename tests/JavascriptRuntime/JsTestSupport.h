#pragma once

// Helpers for the JavaScript runtime tests: contexts live on the JSActor thread, so tests
// run their JavaScript there and bring plain values back.

#include "JavascriptRuntime/HTTPClient.h"
#include "JavascriptRuntime/JSContext.h"
#include "JavascriptRuntime/JSRuntime.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"
#include "Platform/Tasks/JSActor.h"
#include "support/QStringPrinting.h"
#include "support/RunTask.h"

#include <gmock/gmock.h>

#include <optional>

// Exported by the engine though missing from its public headers: a full collection at once,
// so tests can show what survives one.
extern "C" void JSSynchronousGarbageCollectForDebugging(JSContextRef context);

// Runs work on the JSActor thread, waits for it here and returns its result.
template <typename Work>
auto onActor(Work work) {
    return TestSupport::runToCompletion(Platform::JSActor::shared()->run(std::move(work)));
}

// A client for runtimes whose scripts never fetch.
class NoNetworkHTTPClient final : public JavascriptRuntime::HTTPClient {
public:
    QCoro::Task<Result> data(Platform::URLRequest request, Platform::CancellationToken) override {
        throw Platform::URLError(Platform::URLError::notConnectedToInternet, request.url);
    }
};

// A fresh context made and dropped on the actor.
class ActorContextTest : public testing::Test {
protected:
    void SetUp() override {
        onActor([this] { context.emplace(); });
    }
    void TearDown() override {
        onActor([this] { context.reset(); });
    }

    // Evaluates script on the actor; the completion value's text.
    QString evaluate(const QString &script) {
        return onActor([&] { return context->evaluateScript(script).toString(); });
    }

    std::optional<JavascriptRuntime::JSContext> context;
};

// A runtime with every global, made and dropped on the actor; its scripts fetch through
// client (no network unless a test picks another).
class RuntimeTest : public testing::Test {
protected:
    void SetUp() override { useClient(std::make_shared<NoNetworkHTTPClient>()); }
    void TearDown() override {
        onActor([this] { runtime.reset(); });
    }

    void useClient(std::shared_ptr<JavascriptRuntime::HTTPClient> client) {
        onActor([&] { runtime = std::make_unique<JavascriptRuntime::JSRuntime>(client); });
    }

    // Evaluates script on the actor; the completion value's text.
    QString evaluate(const QString &script) {
        return onActor([&] { return runtime->context().evaluateScript(script).toString(); });
    }
    // Runs the event loops until the script condition holds (or a few seconds have passed).
    bool waitFor(const QString &condition) {
        return TestSupport::waitUntil(
            [&] { return onActor([&] { return runtime->context().evaluateScript(condition).toBool(); }); });
    }

    std::unique_ptr<JavascriptRuntime::JSRuntime> runtime;
};
