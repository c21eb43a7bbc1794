// Asset drawing that views do on every paint: a named colour, and a 16×16 template icon at a
// device pixel ratio of 2, cold (rendered from its SVG) and warm (from the pixmap cache).
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QPixmapCache>

using namespace Orthova;

namespace {

void BM_ColorBySymbol(benchmark::State &state) {
    const ColorResource &symbol = Colors::brandBold();
    for (auto _ : state)
        benchmark::DoNotOptimize(Assets::color(symbol));
}
BENCHMARK(BM_ColorBySymbol);

void BM_TemplateIconCold(benchmark::State &state) {
    const QColor tint = Assets::color(Colors::iconSelected());
    for (auto _ : state) {
        QPixmapCache::clear();
        benchmark::DoNotOptimize(Assets::templatePixmap(Images::iconCheckCircle(), QSize(16, 16), 2, tint));
    }
}
BENCHMARK(BM_TemplateIconCold)->Unit(benchmark::kMicrosecond);

void BM_TemplateIconWarm(benchmark::State &state) {
    const QColor tint = Assets::color(Colors::iconSelected());
    Assets::templatePixmap(Images::iconCheckCircle(), QSize(16, 16), 2, tint);
    for (auto _ : state)
        benchmark::DoNotOptimize(Assets::templatePixmap(Images::iconCheckCircle(), QSize(16, 16), 2, tint));
}
BENCHMARK(BM_TemplateIconWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
