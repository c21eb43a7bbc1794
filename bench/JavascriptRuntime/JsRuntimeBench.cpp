// Overhead of the JavaScript runtime's calls, against the checker's 500 ms wait: a JavaScript
// call from the main thread through JSActor and back, awaiting a promise that is already
// resolved, and JSON coding of a value of about 1 MB each way. The work runs on the actor
// thread, so wall-clock time is measured.
#include "JavascriptRuntime/JSContext.h"
#include "Platform/Tasks/JSActor.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <optional>

using namespace JavascriptRuntime;
using namespace Platform;

namespace {

// About 1 MB of JSON: records shaped like an engine's matches.
const char *const largeValueScript = R"(
    var large = [];
    for (let i = 0; i < 5000; ++i)
        large.push({ id: 'match-' + i, offset: i * 17, length: 5, rule: { id: 'SPELLING', category: 'TYPOS' },
                     message: 'Possible spelling mistake found in this sentence.', replacements: ['word', 'world'],
                     picky: i % 2 === 0 });
    var resolved = { now() { return Promise.resolve(42); } };
    function answer() { return 42; }
)";

// A context made and dropped on the actor, for the benchmarks' lifetime.
class ActorContext {
public:
    ActorContext() {
        QCoro::waitFor(JSActor::shared()->run([this] {
            m_context.emplace();
            m_context->evaluateScript(QString::fromUtf8(largeValueScript));
        }));
    }
    ~ActorContext() {
        QCoro::waitFor(JSActor::shared()->run([this] { m_context.reset(); }));
    }
    JSContext &get() { return *m_context; }

private:
    std::optional<JSContext> m_context;
};

void BM_CallRoundTripFromMainThread(benchmark::State &state) {
    ActorContext context;
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(JSActor::shared()->run(
            [&] { return context.get().callFunction(QStringLiteral("answer"), {})->toInt32(); })));
}
BENCHMARK(BM_CallRoundTripFromMainThread)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_InvokeAsyncMethodOnResolvedPromise(benchmark::State &state) {
    ActorContext context;
    QCoro::waitFor(JSActor::shared()->run([&]() -> QCoro::Task<void> {
        for (auto _ : state) {
            const JSValue value = co_await context.get().invokeAsyncMethod("resolved", "now", {});
            benchmark::DoNotOptimize(value.jsValueRef());
        }
    }));
}
BENCHMARK(BM_InvokeAsyncMethodOnResolvedPromise)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_EncodeToJSONData1MB(benchmark::State &state) {
    ActorContext context;
    QCoro::waitFor(JSActor::shared()->run([&] {
        const JSValue large = context.get().objectForKeyedSubscript(QStringLiteral("large"));
        qsizetype bytes = 0;
        for (auto _ : state)
            bytes = large.encodeToJSONData().size();
        state.SetBytesProcessed(state.iterations() * bytes);
        state.counters["bytes"] = double(bytes);
    }));
}
BENCHMARK(BM_EncodeToJSONData1MB)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EncodeToJSValue1MB(benchmark::State &state) {
    ActorContext context;
    QCoro::waitFor(JSActor::shared()->run([&] {
        const QByteArray json = context.get().objectForKeyedSubscript(QStringLiteral("large")).encodeToJSONData();
        for (auto _ : state)
            benchmark::DoNotOptimize(context.get().encodeToJSValue(json).jsValueRef());
        state.SetBytesProcessed(state.iterations() * json.size());
    }));
}
BENCHMARK(BM_EncodeToJSValue1MB)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
