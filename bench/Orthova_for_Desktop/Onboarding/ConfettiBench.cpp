// The confetti at its peak, about a second in (some 480 particles over both layers of a
// 1920 × 1080 screen): one step of both layers at 60 frames a second, and one paint of the
// full screen of particles once their turned images are made. A frame has 16.7 ms; the two
// together must stay a few of them, and so must the first second's frames, which make them.
#include "Orthova_for_Desktop/Onboarding/ConfettiWindow.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QImage>
#include <QPainter>

using namespace Orthova;

namespace {

constexpr double confettiFrame = 1.0 / 60;
const QRect confettiScreen(0, 0, 1920, 1080);

std::size_t particleCount(const std::vector<ConfettiSimulation> &layers) {
    std::size_t count = 0;
    for (const ConfettiSimulation &layer : layers)
        count += layer.particles().size();
    return count;
}

// Both layers as the window has them, stepped frame by frame to the peak.
std::vector<ConfettiSimulation> peakLayers() {
    std::vector<ConfettiSimulation> layers{
        ConfettiSimulation(QSizeF(confettiScreen.size()), ConfettiSimulation::Layer{}, 1),
        ConfettiSimulation(QSizeF(confettiScreen.size()), ConfettiSimulation::Layer{0.5, 0.5, 0.95}, 2)};
    for (ConfettiSimulation &layer : layers)
        while (layer.time() < 1.0)
            layer.step(confettiFrame);
    return layers;
}

void BM_ConfettiStepAtPeak(benchmark::State &state) {
    const std::vector<ConfettiSimulation> peak = peakLayers();
    for (auto _ : state) {
        // Each round steps the same peak; the copy is a small part of it.
        std::vector<ConfettiSimulation> layers = peak;
        for (ConfettiSimulation &layer : layers)
            layer.step(confettiFrame);
        benchmark::DoNotOptimize(layers.front().particles().data());
    }
    state.counters["particles"] = double(particleCount(peak));
}
BENCHMARK(BM_ConfettiStepAtPeak)->Unit(benchmark::kMicrosecond);

void BM_ConfettiPaintAtPeak(benchmark::State &state) {
    ConfettiWindow window(confettiScreen);
    while (window.layers().front().time() < 1.0)
        window.advance(confettiFrame);
    QImage frame(confettiScreen.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        window.paintParticles(painter);
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["particles"] = double(particleCount(window.layers()));
}
BENCHMARK(BM_ConfettiPaintAtPeak)->Unit(benchmark::kMillisecond);

// Every frame of the first second from a fresh window (items are frames): the turned images
// are made then, as particles are born and spin.
void BM_ConfettiFirstSecondPerFrame(benchmark::State &state) {
    QImage frame(confettiScreen.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        ConfettiWindow window(confettiScreen);
        state.ResumeTiming();
        for (int index = 0; index < 60; ++index) {
            window.advance(confettiFrame);
            frame.fill(Qt::transparent);
            QPainter painter(&frame);
            window.paintParticles(painter);
        }
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 60);
}
BENCHMARK(BM_ConfettiFirstSecondPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
