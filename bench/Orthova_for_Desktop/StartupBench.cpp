// The start-up sequence: the focus-frame provider the overlay asks up to ten times a second
// (an input with its own frame, and a zero-height one that falls back to its container),
// with its accessibility requests on the simulated desktop; the whole sequence on the main
// thread with every later subsystem a stand-in; and the shipped program started as a new user
// starts it, with no back end configured: the time until its own LocalBackend answers and until
// the answer of its first check of the focused text host, and the back end's own time for that
// check. Run it under scripts/with-desktop
// (the first two also offscreen).
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/OverlayProviders.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "SlotDelegateNeighbours.h"
#include "TNExperimentation/ExperimentationController.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ShippedProgram.h"

#include <QApplication>
#include <QTemporaryDir>

using namespace Orthova;
using namespace Platform;

namespace {

const QString startupBenchApp = QStringLiteral("org.example.Editor");

// A window with a group holding a text area and a label, the text area focused.
struct FocusedEditor {
    explicit FocusedEditor(double fieldHeight) : desktop(SimulatedDesktop::create()) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 902;
        facts.bundleIdentifier = startupBenchApp;
        const AXUIElement application = desktop->launchApplication(facts);
        const AXUIElement window = desktop->addWindow(application, 1, QRectF(0, 0, 1000, 800));
        const AXUIElement container = desktop->addElement(window, QStringLiteral("AXGroup"));
        const AXUIElement field = desktop->addElement(container, QStringLiteral("AXTextArea"));
        desktop->addElement(container, QStringLiteral("AXStaticText"));
        desktop->setFrame(container, QRectF(20, 40, 600, 400));
        desktop->setFrame(field, QRectF(20, 40, 600, fieldHeight));
        AppGroupDefaults::shared()->setEnabledApps(QStringList{startupBenchApp});
        AXMonitor::shared()->focus.set(
            AXMonitor::Focus{.app = {AppInfo{startupBenchApp}, *desktop->runningApplication(902)},
                             .id = std::nullopt,
                             .textFieldIdentifier = std::nullopt,
                             .element = field,
                             .supportsChecking = true,
                             .role = QStringLiteral("AXTextArea"),
                             .documentTitle = std::nullopt,
                             .documentElement = std::nullopt});
        desktop->resetRequestCounts();
    }
    ~FocusedEditor() { AXMonitor::shared()->focus.set(std::nullopt); }

    std::shared_ptr<SimulatedDesktop> desktop;
    const ScopedService<AXBackend> installedDesktop{AXBackend::slot(), desktop};
};

void BM_FocusFrameProvider(benchmark::State &state, double fieldHeight) {
    FocusedEditor editor(fieldHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(focusedInputFrame());
    state.counters["requests"] =
        benchmark::Counter(double(editor.desktop->requestCount()), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_FocusFrameProvider, Framed, 40.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FocusFrameProvider, ZeroHeight, 0.0)->Unit(benchmark::kMicrosecond);

// The sequence's own time; the tasks it starts run between iterations, untimed.
void BM_SetupAfterInstallationWithStandIns(benchmark::State &state) {
    // A stored list: the language defaults ask nothing of the network.
    AppGroupDefaults::shared()->setPreferredLanguages({PreferredUserLanguage::fr});
    const AppDelegate::Neighbours neighbours = delegateNeighboursOverSlots();
    for (auto _ : state) {
        const auto delegate = std::make_shared<AppDelegate>(neighbours);
        QCoro::Task<void> sequence = delegate->setupAfterInstallation();
        benchmark::DoNotOptimize(sequence.isReady());
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetupAfterInstallationWithStandIns)->Unit(benchmark::kMillisecond)->Iterations(50);

// Each iteration a first start in fresh folders: the program, its LocalBackend and its first check;
// beside it, for comparison, a start with a LocalBackend already running, which scripts/run used to
// start before the program.
void BM_ShippedStartToFirstCheck(benchmark::State &state, ShippedBackend backend) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs a desktop: run it under scripts/with-desktop");
        return;
    }
    double ready = 0;
    double checked = 0;
    double answered = 0;
    for (auto _ : state) {
        ShippedProgram run(QStringLiteral("text-host"), backend);
        if (const auto failure = run.start(QStringLiteral("Ready. This is a tset."))) {
            state.SkipWithError(failure->c_str());
            return;
        }
        ready += run.backendReadyMs().value_or(0);
        checked += run.firstCheckMs().value_or(0);
        // The back end's own time for it: a cold engine shows here first.
        const std::vector<double> checks = run.backendCheckMs();
        answered += checks.empty() ? 0 : checks.front();
        state.SetIterationTime(*run.firstCheckMs() / 1000.0);
    }
    if (backend == ShippedBackend::programsOwn)
        state.counters["backend_ready_ms"] = benchmark::Counter(ready, benchmark::Counter::kAvgIterations);
    state.counters["first_check_ms"] = benchmark::Counter(checked, benchmark::Counter::kAvgIterations);
    state.counters["first_check_backend_ms"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_ShippedStartToFirstCheck, OwnBackend, ShippedBackend::programsOwn)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ShippedStartToFirstCheck, RunningBackend, ShippedBackend::separate)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QApplication application(argc, argv);
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    TNExperimentation::ExperimentationController::slot().exchange(
        std::make_shared<TNExperimentation::ExperimentationController>(nullptr, standardUserDefaults()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
