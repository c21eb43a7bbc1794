// One shimmer frame on the overlay teaser's 300×40 content, which repaints at 30 fps on the
// main thread: the content drawn through the effect into an image (aim: under 1 ms).
#include "Orthova_for_Desktop/UIKit/ShimmerViewContainer.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QImage>
#include <QLabel>

using namespace Orthova;

namespace {

void BM_ShimmerFrame(benchmark::State &state) {
    QLabel content(QStringLiteral("Loading suggestions…"));
    content.setFixedSize(300, 40);
    content.setAutoFillBackground(true);
    new ShimmerViewContainer(&content, &ShimmerViewContainer::shimmer, std::chrono::duration<double>(2.4), 20, 0.8);
    QImage frame(300, 40, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        content.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ShimmerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
