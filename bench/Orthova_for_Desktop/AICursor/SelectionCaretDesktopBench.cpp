// The selection anchor's reads on a real text host through AT-SPI: one caret per refresh
// without the backward walk, and the walk's cost, one bounds request per character, over
// 1,000 characters (a real host cannot be made to give line-wide rectangles on purpose).
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AICursor/impl/CaretGeometry.h"
#include "bench/support/AtSpiTextHost.h"
#include "bench/support/RunBenchmarks.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace Orthova;
using namespace Platform;

namespace {

AtSpiTextHost *caretBenchHost = nullptr;

void BM_CaretRectOnTheTextHost(benchmark::State &state) {
    const ContainerFrame container = ContainerFrame::missing();
    const QString bundleID = QStringLiteral("text-host");
    for (auto _ : state)
        benchmark::DoNotOptimize(caretRect(*caretBenchHost->editor, {10, 20}, bundleID, container));
    state.counters["requests"] = 2;
}
BENCHMARK(BM_CaretRectOnTheTextHost)->Unit(benchmark::kMicrosecond);

void BM_WalkOf1000BoundsRequestsOnTheTextHost(benchmark::State &state) {
    for (auto _ : state) {
        for (int64_t index = 999; index >= 0; --index)
            benchmark::DoNotOptimize(AccessibilityExtensions::bounds(*caretBenchHost->editor, {index, 1}));
    }
    state.counters["requests"] = 1000;
}
BENCHMARK(BM_WalkOf1000BoundsRequestsOnTheTextHost)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QGuiApplication application(argc, argv);
    AtSpiTextHost host;
    if (!host.start() || !host.editor)
        return 1;
    host.send({{"command", "set-text"}, {"text", QString(1001, u'a').toStdString()}});
    host.send({{"command", "focus"}});
    host.send({{"command", "select"}, {"start", 10}, {"end", 30}});
    caretBenchHost = &host;
    return runBenchmarks(argc, argv);
}
