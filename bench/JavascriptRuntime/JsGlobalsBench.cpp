// Costs of the browser-style globals: a fetch round trip to a loopback server beside a bare
// URL session request on the same thread (the runtime's overhead), URL parsing with
// toString, and digest of 1 MB, where converting the script's array dominates. Work runs on
// the actor thread, so wall-clock time is measured.

// The compiled cpp-httplib library is built with these; its types must match.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "JavascriptRuntime/JSRuntime.h"
#include "JavascriptRuntime/URL.h"
#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Tasks/JSActor.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>

using namespace JavascriptRuntime;
using namespace Platform;

namespace {

// Answers every GET with a small JSON body, on a thread of its own.
class LoopbackServer {
public:
    LoopbackServer() {
        m_server.Get(".*", [](const httplib::Request &, httplib::Response &response) {
            response.set_content(R"({"matches": []})", "application/json");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        m_server.stop();
        m_thread.join();
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/check").arg(m_port); }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

// A runtime made and dropped on the actor, for the benchmark's lifetime.
class ActorRuntime {
public:
    explicit ActorRuntime(const QString &script) {
        QCoro::waitFor(JSActor::shared()->run([&] {
            m_runtime = std::make_unique<JSRuntime>(URLSessionHTTPClient::shared());
            m_runtime->context().evaluateScript(script);
        }));
    }
    ~ActorRuntime() {
        QCoro::waitFor(JSActor::shared()->run([this] { m_runtime.reset(); }));
    }
    JSContext context() const { return m_runtime->context(); }

private:
    std::unique_ptr<JSRuntime> m_runtime;
};

void BM_FetchRoundTrip(benchmark::State &state) {
    const LoopbackServer server;
    ActorRuntime runtime(
        QStringLiteral("function roundTrip() { return fetch('%1').then(r => r.text()); }").arg(server.url()));
    QCoro::waitFor(JSActor::shared()->run([&]() -> QCoro::Task<void> {
        JSContext context = runtime.context();
        for (auto _ : state)
            benchmark::DoNotOptimize((co_await context.callAsyncFunction("roundTrip", {})).jsValueRef());
    }));
}
BENCHMARK(BM_FetchRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BareURLSessionRoundTrip(benchmark::State &state) {
    const LoopbackServer server;
    const URLRequest request{QUrl(server.url())};
    QCoro::waitFor(JSActor::shared()->run([&]() -> QCoro::Task<void> {
        URLSession session;
        for (auto _ : state)
            benchmark::DoNotOptimize((co_await session.data(request)).data.size());
    }));
}
BENCHMARK(BM_BareURLSessionRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_URLParseAndToString(benchmark::State &state) {
    const QString input = QStringLiteral("https://api.example.com:8443/v2/check/text?language=en-US&level=picky#top");
    for (auto _ : state)
        benchmark::DoNotOptimize(URL(input, std::nullopt).toString());
}
BENCHMARK(BM_URLParseAndToString)->Unit(benchmark::kMicrosecond);

void BM_URLParseAndToStringFromScript(benchmark::State &state) {
    ActorRuntime runtime(QStringLiteral(R"(
        function parse(count) {
            let length = 0;
            for (let i = 0; i < count; ++i) {
                const url = new URL('https://api.example.com:8443/v2/check/text?language=en-US#top');
                url.searchParams.append('text', 'a b&c');
                length += url.toString().length;
            }
            return length;
        })"));
    constexpr int perCall = 1000;
    QCoro::waitFor(JSActor::shared()->run([&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(runtime.context().callFunction("parse", {perCall}));
        state.SetItemsProcessed(state.iterations() * perCall);
    }));
}
BENCHMARK(BM_URLParseAndToStringFromScript)->UseRealTime()->Unit(benchmark::kMillisecond);

// arg 0: a plain array of numbers (each element read through the engine); 1: a Uint8Array.
void BM_Digest1MB(benchmark::State &state) {
    ActorRuntime runtime(QStringLiteral(R"(
        const plain = Array.from({length: 1 << 20}, (_, i) => i & 0xff);
        const typed = new Uint8Array(plain);
        function digest(useTyped) { return crypto.subtle.digest('SHA-256', useTyped ? typed : plain); })"));
    QCoro::waitFor(JSActor::shared()->run([&] {
        for (auto _ : state)
            benchmark::DoNotOptimize(runtime.context().callFunction("digest", {bool(state.range(0))}));
        state.SetBytesProcessed(state.iterations() * (1 << 20));
    }));
}
BENCHMARK(BM_Digest1MB)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
