// The focus model on a 40-level tree of the simulated desktop: one focus value for Slack, Mail
// and an unlisted application, and the visible container of an unlisted application (rule 5,
// the walk up to the nearest branching ancestor): requests and time.
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AXMonitoring/FocusModel.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "bench/support/RunBenchmarks.h"

using namespace Orthova;
using namespace Platform;

namespace {

constexpr int treeDepth = 40;

// A window holding a chain of 40 single-child groups around a text area, installed for the
// process while it lives. In Mail the chain sits in a web area, in Slack the text area has a
// conversation name.
struct DeepTree {
    DeepTree() : desktop(SimulatedDesktop::create()) {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 901;
        const AXUIElement application = desktop->launchApplication(facts);
        const AXUIElement window = desktop->addWindow(application, 1, QRectF(0, 0, 1000, 1000));
        desktop->addElement(window, QStringLiteral("AXButton"));  // the window branches
        AXUIElement current = desktop->addElement(window, QStringLiteral("AXWebArea"));
        for (int level = 0; level < treeDepth; ++level)
            current = desktop->addElement(current, QStringLiteral("AXGroup"));
        const AXUIElement textArea = desktop->addElement(current, QStringLiteral("AXTextArea"));
        desktop->setAttribute(textArea, QStringLiteral("AXDescription"), QStringLiteral("General Chat"));
        focused.emplace(desktop->addElement(textArea, QStringLiteral("AXStaticText")));
        running.emplace(*desktop->runningApplication(901));
        desktop->resetRequestCounts();
    }
    void reportRequests(benchmark::State &state) {
        state.counters["requests"] =
            benchmark::Counter(double(desktop->requestCount()), benchmark::Counter::kAvgIterations);
    }

    std::shared_ptr<SimulatedDesktop> desktop;
    const ScopedService<AXBackend> installedDesktop{AXBackend::slot(), desktop};
    std::optional<AXUIElement> focused;
    std::optional<RunningApplication> running;
};

void BM_FocusOn40LevelTree(benchmark::State &state, const char *bundleID) {
    DeepTree tree;
    const AXMonitor::ActiveApp app{AppInfo{QString::fromLatin1(bundleID)}, *tree.running};
    for (auto _ : state)
        benchmark::DoNotOptimize(makeFocus(tree.focused, true, app));
    tree.reportRequests(state);
}
BENCHMARK_CAPTURE(BM_FocusOn40LevelTree, Slack, "com.tinyspeck.slackmacgap")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FocusOn40LevelTree, Mail, "com.apple.mail")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FocusOn40LevelTree, Unlisted, "org.example.Unlisted")->Unit(benchmark::kMicrosecond);

void BM_VisibleContainerRule5On40LevelTree(benchmark::State &state) {
    DeepTree tree;
    for (auto _ : state)
        benchmark::DoNotOptimize(visibleContainer(*tree.focused, QStringLiteral("org.example.Unlisted")));
    tree.reportRequests(state);
}
BENCHMARK(BM_VisibleContainerRule5On40LevelTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
