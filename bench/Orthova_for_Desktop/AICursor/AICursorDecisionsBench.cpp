// The AI cursor's per-frame costs: a frame in which nothing ticked, one eligibility evaluation,
// one selection pass over four offers, and the caret of a selection read from a simulated host,
// without and with the backward walk over 1,000 characters.
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/ActiveSelectionAICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/CaretGeometry.h"
#include "Orthova_for_Desktop/AICursor/impl/OfferLifecycle.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Orthova;
using namespace Platform;

namespace {

class BenchAnchor : public AICursorAnchor {
public:
    using AICursorAnchor::AICursorAnchor;
    std::optional<CSM::CSMRect> computePosition() override { return std::nullopt; }
};

class BenchProvider : public AICursorContentProvider {
public:
    BenchProvider(AICursorProviderKind kind, AICursorAnchor &anchor, bool visible)
        : m_kind(kind), m_anchor(anchor), m_visible(visible) {}
    AICursorProviderKind id() const override { return m_kind; }
    bool isVisible() const override { return m_visible; }
    AICursorAnchor &anchor() const override { return m_anchor; }
    std::optional<TextRange> sessionRange() const override { return TextRange{3, 4}; }
    void activate() override {}
    void deactivate() override {}
    bool onTap() override { return false; }
    bool open() override { return false; }

private:
    AICursorProviderKind m_kind;
    AICursorAnchor &m_anchor;
    bool m_visible;
};

// The virtual clock, a display link of its own and a focus in an enabled application.
struct CursorBench {
    CursorBench() {
        AppGroupDefaults::shared()->setEnabledApps(QStringList{QStringLiteral("org.example.Notes")});
        const AXMonitor::Focus focus{.app = {AppInfo{QStringLiteral("org.example.Notes")}, RunningApplication::empty()},
                                     .id = {},
                                     .textFieldIdentifier = {},
                                     .element = {},
                                     .supportsChecking = true,
                                     .role = {},
                                     .documentTitle = {},
                                     .documentElement = {},
                                     .isTable = false,
                                     .hasActivePlugin = false};
        AXMonitor::shared()->focus.set(focus);
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    ScopedService<ScreenOverlay::DisplayLinkTimer> installTimer{
        ScreenOverlay::DisplayLinkTimer::slot(),
        std::make_shared<ScreenOverlay::DisplayLinkTimer>([] { return 60.0; })};
    DesktopAICursor cursor{
        DesktopAICursor::Neighbours{.monitor = AXMonitor::shared(),
                                    .checker = Checker::shared(),
                                    .userEvents = UserEventHandler::shared(),
                                    .toolbox = OverlayToolbox::shared(),
                                    .overlay = ScreenOverlaySetup::shared()},
        [this](AICursorCore &) {
            DesktopAICursor::Providers made;
            made.push_back(std::make_shared<BenchProvider>(AICursorProviderKind::proactiveFixGrammar, anchor, false));
            made.push_back(std::make_shared<BenchProvider>(AICursorProviderKind::proactiveHumanize, anchor, false));
            made.push_back(std::make_shared<BenchProvider>(AICursorProviderKind::useAIOnPaste, anchor, false));
            made.push_back(std::make_shared<BenchProvider>(AICursorProviderKind::useAI, anchor, true));
            return made;
        }};
    BenchAnchor anchor{cursor};
};

void BM_FrameWithoutATick(benchmark::State &state) {
    CursorBench bench;
    bench.cursor.start();
    bench.anchor.start();
    std::vector<std::unique_ptr<OfferLifecycle>> lifecycles;
    for (int offer = 0; offer < 4; ++offer) {
        lifecycles.push_back(std::make_unique<OfferLifecycle>(
            bench.cursor, [](const OfferSnapshot &) { return false; }, [] { return OfferSnapshot(); }));
        lifecycles.back()->start();
    }
    // The queued first values and the first evaluations.
    for (int frame = 0; frame < 10; ++frame) {
        QCoreApplication::processEvents();
        bench.clock->advance(std::chrono::microseconds(16667));
    }
    for (auto _ : state)
        bench.clock->advance(std::chrono::microseconds(16667));
}
BENCHMARK(BM_FrameWithoutATick);

void BM_OneEligibilityEvaluation(benchmark::State &state) {
    CursorBench bench;
    for (auto _ : state)
        bench.cursor.updateEligibility();
}
BENCHMARK(BM_OneEligibilityEvaluation);

void BM_SelectionPassWithFourOffers(benchmark::State &state) {
    CursorBench bench;
    AICursorActiveProvider &selector = bench.cursor.content();
    for (auto _ : state)
        selector.selectProvider();
}
BENCHMARK(BM_SelectionPassWithFourOffers);

// A simulated host with one text area of `length` characters on one line.
struct HostBench {
    explicit HostBench(int length) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 900;
        facts.bundleIdentifier = QStringLiteral("org.example.Notes");
        const AXUIElement window = desktop->addWindow(desktop->launchApplication(facts), 9, QRectF(0, 0, 9000, 600));
        field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setFrame(*field, QRectF(0, 0, 9000, 400));
        desktop->setText(*field, QString(length, u'a'));
    }
    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    ScopedService<AXBackend> installDesktop{AXBackend::slot(), desktop};
    std::optional<AXUIElement> field;
};

void BM_CaretRectWithoutTheWalk(benchmark::State &state) {
    HostBench host(40);
    const ContainerFrame container = ContainerFrame::known(QRectF(0, 0, 9000, 400));
    for (auto _ : state)
        benchmark::DoNotOptimize(caretRect(*host.field, {10, 20}, QStringLiteral("org.example.Notes"), container));
    host.desktop->resetRequestCounts();
    caretRect(*host.field, {10, 20}, QStringLiteral("org.example.Notes"), container);
    state.counters["requests"] = host.desktop->requestCount();
}
BENCHMARK(BM_CaretRectWithoutTheWalk);

void BM_BackwardWalkOver1000Characters(benchmark::State &state) {
    HostBench host(1001);
    const ContainerFrame container = ContainerFrame::known(QRectF(0, 0, 9000, 400));
    // A line-wide last character, a line too tall for the probe and tall characters down to the
    // first: every index of the selection is asked.
    host.desktop->overrideBounds(*host.field, {1000, 1}, QRectF(0, 0, 9000, 16));
    host.desktop->overrideBounds(*host.field, {0, 1001}, QRectF(0, 0, 9000, 60));
    for (int64_t index = 1; index < 1000; ++index)
        host.desktop->overrideBounds(*host.field, {index, 1}, QRectF(index * 8.0, 0, 8, 60));
    for (auto _ : state)
        benchmark::DoNotOptimize(caretRect(*host.field, {0, 1001}, QStringLiteral("org.example.Notes"), container));
    host.desktop->resetRequestCounts();
    caretRect(*host.field, {0, 1001}, QStringLiteral("org.example.Notes"), container);
    state.counters["requests"] = host.desktop->requestCount();
}
BENCHMARK(BM_BackwardWalkOver1000Characters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
