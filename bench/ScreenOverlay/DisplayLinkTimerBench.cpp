// One frame of the frame timer with twelve registrations at the rates the overlay and the AI
// cursor use, and one frame of the overlay host asking its anchor and focus-frame providers;
// on a virtual clock so only the work itself is measured.
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "ScreenOverlay/ScreenOverlay.h"
#include "bench/support/RunBenchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

void BM_TwelveRegistrationFrame(benchmark::State &state) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    ScreenOverlay::DisplayLinkTimer timer([] { return 60.0; });
    QObject owner;
    long calls = 0;
    for (const int rate : {60, 60, 60, 60, 60, 60, 20, 10, 10, 10, 7, 1})
        timer.add(&owner, rate, [&calls] { ++calls; });
    for (auto _ : state)
        clock->advance(16667us);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_TwelveRegistrationFrame);

void BM_OverlayFrameWithFocusFrameProvider(benchmark::State &state) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    ScreenOverlay::ScreenOverlay overlay;
    const CSM::CSMRect focus{QRectF(100, 100, 400, 40), ScreenOverlay::accessibilitySpace()};
    overlay.start(
        QStringLiteral("Orthova"), [&focus] { return std::optional(focus); },
        []() -> std::optional<CSM::CSMRect> { return std::nullopt; }, nullptr);
    for (auto _ : state)
        clock->advance(16667us);
    benchmark::DoNotOptimize(overlay.activeOverlayScreen.value());
}
BENCHMARK(BM_OverlayFrameWithFocusFrameProvider);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
