// Cost of one hop from the main thread onto JSActor and back: the job is queued on the actor's
// event loop, runs there, and the caller resumes through the main thread's event loop.
#include "Platform/Tasks/JSActor.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Platform;

namespace {

void BM_JSActorRoundTrip(benchmark::State &state) {
    JSActor &actor = *JSActor::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(actor.run([] { return 1; })));
}
BENCHMARK(BM_JSActorRoundTrip);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
