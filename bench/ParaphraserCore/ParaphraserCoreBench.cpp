// The paraphrasing core: making it (both scripts evaluated), and one request to LocalBackend on
// loopback with a fresh core and with a warm one.
#include "JavascriptRuntime/URLSessionHTTPClient.h"
#include "LocalBackend/LocalBackendServer.h"
#include "ParaphraserCore/TavrinParaphraserCore.h"
#include "Platform/Tasks/JSActor.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace ParaphraserCore;

namespace {

template <typename Work>
auto onParaphraserActor(Work work) {
    return QCoro::waitFor(Platform::JSActor::shared()->run(std::move(work)));
}

std::shared_ptr<TavrinParaphraserCore> makeCore(const QUrl &api) {
    return onParaphraserActor([&] {
        return std::make_shared<TavrinParaphraserCore>(JavascriptRuntime::URLSessionHTTPClient::shared(), api,
                                                       TNBase::PlatformType(TNBase::PlatformType::desktop));
    });
}

void dropCore(std::shared_ptr<TavrinParaphraserCore> &core) {
    onParaphraserActor([&] { core.reset(); });
}

// A settled request; false when it failed.
bool paraphraseOnce(const std::shared_ptr<TavrinParaphraserCore> &core) {
    return onParaphraserActor([&]() -> QCoro::Task<bool> {
        try {
            const ParaphraseResult result =
                co_await core->paraphrase(QStringLiteral("It's a tset."), OVCore::MultiSentenceParaphrasingMode::formal,
                                          QStringLiteral("en"), QStringLiteral("GB"), 0, true, std::nullopt);
            co_return bool(result.beam);
        } catch (const ParaphraserCoreError &) {
            co_return false;
        }
    });
}

struct Server {
    QTemporaryDir data;
    LocalBackend::LocalBackendServer server{
        {0, data.filePath(QStringLiteral("data")), nlohmann::json{{"grammar", {{"enabled", false}}}}}};
};

void BM_CoreCreation(benchmark::State &state) {
    for (auto _ : state) {
        std::shared_ptr<TavrinParaphraserCore> core = makeCore(QUrl(QStringLiteral("http://127.0.0.1:1")));
        state.PauseTiming();
        dropCore(core);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CoreCreation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstRequest(benchmark::State &state) {
    Server local;
    if (!local.server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    for (auto _ : state) {
        std::shared_ptr<TavrinParaphraserCore> core = makeCore(local.server.baseURL());
        if (!paraphraseOnce(core))
            state.SkipWithError("the request failed");
        state.PauseTiming();
        dropCore(core);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WarmRequest(benchmark::State &state) {
    Server local;
    if (!local.server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    std::shared_ptr<TavrinParaphraserCore> core = makeCore(local.server.baseURL());
    paraphraseOnce(core);
    for (auto _ : state)
        if (!paraphraseOnce(core))
            state.SkipWithError("the request failed");
    dropCore(core);
}
BENCHMARK(BM_WarmRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
