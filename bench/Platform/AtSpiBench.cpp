// The AT-SPI back end against the text host on a real desktop: one request, text geometry over
// 1,000 characters (compare AccessibilityGeometryBench's simulated baseline), the focused
// element and the trust question. Needs a desktop session with accessibility on:
//   scripts/with-desktop build/bench/AtSpiBench
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "bench/support/AtSpiTextHost.h"
#include "bench/support/RunBenchmarks.h"

#include <QGuiApplication>

#include <cstdio>

using namespace Platform;

namespace {

AtSpiTextHost *host = nullptr;

void BM_AtSpiRole(benchmark::State &state) {
    const int before = host->desktop->requestCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(host->desktop->copyAttributeValue(*host->editor, QStringLiteral("AXRole")));
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiRole);

void BM_AtSpiLineBounds1000Characters20Lines(benchmark::State &state) {
    QString text;
    for (int line = 0; line < 20; ++line)
        text += QString(49, QLatin1Char('x')) + (line < 19 ? QStringLiteral("\n") : QStringLiteral("x"));
    host->send({{"command", "set-text"}, {"field", "Editor"}, {"text", text.toStdString()}});
    const int before = host->desktop->requestCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AccessibilityExtensions::lineBounds(*host->editor, {0, 1000}));
        QCoreApplication::processEvents();  // a new turn of the loop reads the text anew
    }
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiLineBounds1000Characters20Lines)->Unit(benchmark::kMillisecond);

void BM_AtSpiFocusedElementByRecord(benchmark::State &state) {
    host->send({{"command", "focus"}, {"field", "Editor"}});
    const AXUIElement application = host->desktop->createApplication(host->pid);
    host->desktop->copyAttributeValue(application, QStringLiteral("AXFocusedUIElement"));  // records it
    const int before = host->desktop->requestCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(host->desktop->copyAttributeValue(application, QStringLiteral("AXFocusedUIElement")));
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiFocusedElementByRecord);

// The onboarding's accessibility guide asks this five times a second on the main thread.
void BM_AtSpiIsProcessTrusted(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(host->desktop->isProcessTrusted());
}
BENCHMARK(BM_AtSpiIsProcessTrusted)->Unit(benchmark::kMicrosecond);

// The text host offers no Collection: this is the bounded walk of its active window.
void BM_AtSpiFocusedElementBySearch(benchmark::State &state) {
    host->send({{"command", "focus"}, {"field", "Search"}});
    const AXUIElement application = host->desktop->createApplication(host->pid);
    const int before = host->desktop->requestCount();
    for (auto _ : state) {
        host->desktop->forgetFocusRecords();
        benchmark::DoNotOptimize(host->desktop->copyAttributeValue(application, QStringLiteral("AXFocusedUIElement")));
    }
    host->reportRequests(state, before);
}
BENCHMARK(BM_AtSpiFocusedElementBySearch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QGuiApplication application(argc, argv);
    AtSpiTextHost started;
    if (!started.start()) {
        std::fputs(
            "AtSpiBench: the text host did not come onto the accessibility bus (run it under "
            "scripts/with-desktop)\n",
            stderr);
        return 1;
    }
    host = &started;
    return runBenchmarks(argc, argv);
}
