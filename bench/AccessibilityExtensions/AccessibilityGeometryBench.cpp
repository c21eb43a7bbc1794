// Text geometry on the simulated desktop: requests and time per call. The simulated request
// is the baseline a real desktop backend's round trip is compared with.
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "bench/support/RunBenchmarks.h"

using namespace AccessibilityExtensions;
using namespace Platform;

namespace {

constexpr int columns = 50;
constexpr double cellWidth = 8;
constexpr double cellHeight = 16;

// A desktop with one text area of `length` characters in lines of 50, installed for the process.
struct TextDesktop {
    explicit TextDesktop(int length, double visibleLines, double scrollLines = 0)
        : desktop(SimulatedDesktop::create()) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 900;
        const AXUIElement application = desktop->launchApplication(facts);
        const AXUIElement window = desktop->addWindow(application, 1, QRectF(0, 0, 1000, 1000));
        text.emplace(desktop->addElement(window, QStringLiteral("AXTextArea")));
        frame = QRectF(10, 10, columns * cellWidth, visibleLines * cellHeight);
        desktop->setFrame(*text, frame);
        desktop->setText(*text, QString(length, QLatin1Char('x')));
        desktop->setScrollOffset(*text, scrollLines * cellHeight);
    }

    void reportRequests(benchmark::State &state) {
        state.counters["requests"] =
            benchmark::Counter(double(desktop->requestCount()), benchmark::Counter::kAvgIterations);
    }

    std::shared_ptr<SimulatedDesktop> desktop;
    const ScopedService<AXBackend> installedDesktop{AXBackend::slot(), desktop};
    std::optional<AXUIElement> text;
    QRectF frame;
};

void BM_LineBounds1000Characters20Lines(benchmark::State &state) {
    TextDesktop host(1000, 20);
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(lineBounds(*host.text, {0, 1000}));
    host.reportRequests(state);
}
BENCHMARK(BM_LineBounds1000Characters20Lines);

void BM_VisibleRange10000Characters(benchmark::State &state) {
    // 200 lines, scrolled so that lines 80 to 119 fill the frame.
    TextDesktop host(10000, 40, 80);
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(visibleRange(*host.text, {0, 10000}, host.frame));
    host.reportRequests(state);
}
BENCHMARK(BM_VisibleRange10000Characters);

void BM_VisibleRange10000CharactersWithoutVisibleCharacterRange(benchmark::State &state) {
    TextDesktop host(10000, 40, 80);
    host.desktop->injectError(*host.text, QStringLiteral("AXVisibleCharacterRange"), AXError::attributeUnsupported);
    host.desktop->resetRequestCounts();
    for (auto _ : state)
        benchmark::DoNotOptimize(visibleRange(*host.text, {0, 10000}, host.frame));
    host.reportRequests(state);
}
BENCHMARK(BM_VisibleRange10000CharactersWithoutVisibleCharacterRange);

void BM_OneSimulatedRequest(benchmark::State &state) {
    TextDesktop host(1000, 20);
    const std::shared_ptr<AXBackend> backend = AXBackend::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(backend->copyAttributeValue(*host.text, QStringLiteral("AXRole")));
}
BENCHMARK(BM_OneSimulatedRequest);

void BM_OneSimulatedBoundsRequest(benchmark::State &state) {
    TextDesktop host(1000, 20);
    const std::shared_ptr<AXBackend> backend = AXBackend::shared();
    const AXAttributeValue range = AXValue(TextRange{500, 1});
    for (auto _ : state)
        benchmark::DoNotOptimize(
            backend->copyParameterizedAttributeValue(*host.text, QStringLiteral("AXBoundsForRange"), range));
}
BENCHMARK(BM_OneSimulatedBoundsRequest);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
