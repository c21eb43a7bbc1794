// Painting the tool cards' moving parts on the main thread: one frame of the result view with a
// word diff over 3,000 UTF-16 units (aim: under 16 ms), and one frame of the loading skeleton
// mid-sweep (aim: under 1 ms of CPU).
#include "Orthova_for_Desktop/AITools/CoreToolResultView.h"
#include "Orthova_for_Desktop/AITools/SkeletonLoadingView.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QCoreApplication>
#include <QImage>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

// About 3,000 units of sentences, every fifth word changed in the suggestion.
std::pair<QString, QString> toolCardBenchTexts() {
    QStringList input;
    QStringList suggestion;
    for (int word = 0; input.join(u' ').size() < 3000; ++word) {
        input.append(QStringLiteral("word%1").arg(word));
        suggestion.append(word % 5 == 0 ? QStringLiteral("changed%1").arg(word) : input.constLast());
    }
    return {input.join(u' ').left(3000), suggestion.join(u' ').left(3000)};
}

void BM_ResultViewFrameWithDiff(benchmark::State &state) {
    const auto clock = std::make_shared<Platform::VirtualTaskClock>();
    const Platform::ScopedService<Platform::TaskClock> installClock(Platform::TaskClock::slot(), clock);
    const auto [input, suggestion] = toolCardBenchTexts();
    CoreToolResultView view(input, suggestion, true);
    view.resize(440, 240);
    view.show();
    // Half way through the reveal, so the soft edge is drawn too.
    clock->advance(500ms);
    QCoreApplication::processEvents();
    QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_ResultViewFrameWithDiff)->Unit(benchmark::kMillisecond);

void BM_SkeletonFrame(benchmark::State &state) {
    const auto clock = std::make_shared<Platform::VirtualTaskClock>();
    const Platform::ScopedService<Platform::TaskClock> installClock(Platform::TaskClock::slot(), clock);
    SkeletonLoadingView skeleton;
    skeleton.resize(440, 240);
    skeleton.show();
    clock->advance(1500ms);
    QImage frame(skeleton.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        skeleton.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_SkeletonFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
