// The start-up sequence: the focus-frame provider the overlay asks up to ten times a second
// (an input with its own frame, and a zero-height one that falls back to its container),
// with its accessibility requests on the simulated desktop; the whole sequence on the main
// thread with every later subsystem a stand-in; the user's own LocalBackend started and started
// again after a crash in this process, with the main thread's longest stretch without a turn of
// its event loop meanwhile; and the shipped program started as a new user starts it, with no
// back end configured: the time until its first window, its menu-bar item, its LocalBackend
// answering, the answer of its first check of the focused text host, the typo's underline and the
// grammar's, and the back end's own time for that check. Run it under scripts/with-desktop
// (the first three also offscreen).
#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/AppDelegate/OverlayProviders.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/LocalBackendAccess/LocalBackendLifecycle.h"
#include "SlotDelegateNeighbours.h"
#include "TNExperimentation/ExperimentationController.h"
#include "bench/support/BenchProgram.h"
#include "bench/support/ShippedProgram.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <csignal>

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

// The longest stretch the main thread spends between two waits of its event loop, from its
// making until longestMs() (a call that blocks it counts, being outside the loop).
class LongestBlock {
public:
    LongestBlock() {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &m_context, [this] { m_busy.start(); });
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &m_context, [this] { ended(); });
        m_busy.start();
    }
    double longestMs() {
        ended();
        m_busy.start();
        return m_longestMs;
    }

private:
    void ended() {
        if (m_busy.isValid())
            m_longestMs = std::max(m_longestMs, double(m_busy.nsecsElapsed()) / 1e6);
        m_busy.invalidate();
    }
    QObject m_context;
    QElapsedTimer m_busy;
    double m_longestMs = 0;
};

// Each iteration the user's own LocalBackend started in fresh folders, then killed and started
// again by its lifecycle, as the program has it: until it answers and until it is warm (its
// grammar loaded), and the main thread's longest block over each.
void BM_OwnBackendStartAndRestart(benchmark::State &state) {
    double startBlock = 0, restartBlock = 0, ready = 0, warm = 0, restartReady = 0;
    for (auto _ : state) {
        QTemporaryDir runtime;
        Platform::LocalBackendLifecycle::Options options;
        options.program = QStringLiteral(ORTHOVA_BIN_DIR "/local-backend");
        options.folder = runtime.path();
        Platform::LocalBackendLifecycle lifecycle(options);
        const auto until = [&](const std::function<bool()> &done) { return ShippedProgram::waitUntil(done, 60000, 0); };
        const auto answers = [&] {
            return lifecycle.access()->state.value().phase == Platform::LocalBackendAccess::Phase::ready;
        };
        QElapsedTimer since;
        since.start();
        {
            LongestBlock block;
            lifecycle.start();
            if (!until(answers)) {
                state.SkipWithError("its LocalBackend never answered");
                return;
            }
            ready += double(since.nsecsElapsed()) / 1e6;
            until([&] { return lifecycle.access()->warm.value(); });
            warm += double(since.nsecsElapsed()) / 1e6;
            startBlock = std::max(startBlock, block.longestMs());
        }
        ::kill(pid_t(*lifecycle.childProcessId()), SIGKILL);
        until([&] { return !answers(); });
        since.start();
        LongestBlock block;
        if (!until(answers) || !until([&] { return lifecycle.access()->warm.value(); })) {
            state.SkipWithError("its LocalBackend never answered again");
            return;
        }
        restartReady += double(since.nsecsElapsed()) / 1e6;
        restartBlock = std::max(restartBlock, block.longestMs());
    }
    state.counters["ready_ms"] = benchmark::Counter(ready, benchmark::Counter::kAvgIterations);
    state.counters["warm_ms"] = benchmark::Counter(warm, benchmark::Counter::kAvgIterations);
    state.counters["restart_warm_ms"] = benchmark::Counter(restartReady, benchmark::Counter::kAvgIterations);
    state.counters["longest_block_start_ms"] = startBlock;
    state.counters["longest_block_restart_ms"] = restartBlock;
}
BENCHMARK(BM_OwnBackendStartAndRestart)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration a first start in fresh folders: the program, its LocalBackend and its first check;
// beside it, for comparison, a start with a LocalBackend already running, which scripts/run used to
// start before the program.
void BM_ShippedStartToFirstCheck(benchmark::State &state, ShippedBackend backend) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        state.SkipWithError("needs a desktop: run it under scripts/with-desktop");
        return;
    }
    std::map<std::string, double> sums;
    const auto add = [&](const char *name, std::optional<double> value) { sums[name] += value.value_or(0); };
    // A typo and, ahead of it, a slip only the grammar finds.
    const QString text = QStringLiteral("This is an test. It has a tset.");
    for (auto _ : state) {
        ShippedProgram run(QStringLiteral("text-host"), backend);
        if (const auto failure = run.start(text)) {
            state.SkipWithError(failure->c_str());
            return;
        }
        add("first_window_ms", run.firstWindowMs());
        add("tray_item_ms", run.trayItemMs());
        add("backend_ready_ms", run.backendReadyMs());
        add("first_check_ms", run.firstCheckMs());
        add("first_underline_ms", run.untilUnderlined(26, 4, Orthova::RuleType::spelling));
        add("grammar_underline_ms", run.untilUnderlined(8, 2, Orthova::RuleType::grammar));
        // The back end's own time for it: a cold engine shows here first.
        const std::vector<double> checks = run.backendCheckMs();
        add("first_check_backend_ms", checks.empty() ? 0 : checks.front());
        state.SetIterationTime(*run.firstCheckMs() / 1000.0);
    }
    for (const auto &[name, sum] : sums)
        if (backend == ShippedBackend::programsOwn || name != "backend_ready_ms")
            state.counters[name] = benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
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
