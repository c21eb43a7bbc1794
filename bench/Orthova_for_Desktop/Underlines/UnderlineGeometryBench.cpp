// Laying out and hit-testing the underlines of 500 proposals spread over two screens side by
// side, as the hover poll does 20 times a second.
#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "bench/support/RunBenchmarks.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace Orthova;

namespace {

QList<CorrectionProposal> proposals() {
    QList<CorrectionProposal> list;
    for (int index = 0; index < 500; ++index) {
        CorrectionProposal proposal(QString::number(index));
        const qreal x = (index % 20) * 190.0;  // 3800 wide: both 1920 screens
        const qreal y = (index / 20) * 40.0;
        proposal.bounds = {QRectF(x, y, 120, 18)};
        if (index % 5 == 0)
            proposal.bounds.append(QRectF(0, y + 20, 60, 18));
        list.append(proposal);
    }
    return list;
}

void BM_UnderlinesFor500Proposals(benchmark::State &state) {
    const QList<CorrectionProposal> list = proposals();
    for (auto _ : state)
        benchmark::DoNotOptimize(underlinesFor(list, QRectF(0, 0, 3840, 1080)));
}
BENCHMARK(BM_UnderlinesFor500Proposals);

void BM_HitTestAmong500Proposals(benchmark::State &state) {
    const QList<Underline> underlines = underlinesFor(proposals(), std::nullopt);
    const QPointF miss(3839, 1079);  // the worst case: every underline is looked at
    for (auto _ : state)
        benchmark::DoNotOptimize(underlineAt(underlines, miss));
}
BENCHMARK(BM_HitTestAmong500Proposals);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
