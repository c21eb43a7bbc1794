// The floating widget's rules and drawing: a burst of host-window moves and focus changes in
// one turn of the loop, each evaluated (only equal results are dropped), the checking
// indicator's frame while a check runs, and one paint of the window with a compositing manager
// (argument 1) and without one, where the shape is read from every paint (0).
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/FloatingWidget/DesktopWidgetController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetButtonCheckingIndicator.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetWindow.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/MailSmartReplyController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "bench/support/RunWidgetBenchmarks.h"
#include "bench/support/TranslucentPaint.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Orthova;

namespace {

const QString floatingWidgetBenchApp = QStringLiteral("org.example.Host");

// The controller over simulated screens and a simulated host whose field sits in a group.
struct FloatingWidgetRig {
    QTemporaryDir configHome;
    bool configured = [this] {
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        return true;
    }();
    std::shared_ptr<AppGroupDefaults> defaults = std::make_shared<AppGroupDefaults>(
        std::move(*Platform::UserDefaults::open(QStringLiteral("org.orthova.widget-bench"))));
    Platform::ScopedService<AppGroupDefaults> installDefaults{AppGroupDefaults::slot(), defaults};
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1440, 900), QRect(1440, 0, 1920, 1080)});
    Platform::ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    Platform::ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    Platform::ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<UserEventHandler> userEvents = UserEventHandler::makeStandIn();
    Platform::ScopedService<UserEventHandler> installUserEvents{UserEventHandler::slot(), userEvents};
    std::optional<DesktopWidgetController> controller;
    std::optional<AXMonitor::Focus> focus;

    FloatingWidgetRig() {
        defaults->setEnabledApps(QStringList{floatingWidgetBenchApp});
        defaults->setShowFloatingWidget(true);
        monitor->axPermissions.set(true);
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 801;
        facts.bundleIdentifier = floatingWidgetBenchApp;
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement window = desktop->addWindow(application, 5, QRectF(0, 0, 1440, 900));
        const Platform::AXUIElement group = desktop->addElement(window, QStringLiteral("AXGroup"));
        desktop->setFrame(group, QRectF(200, 200, 600, 300));
        desktop->addElement(group, QStringLiteral("AXStaticText"));
        focus = AXMonitor::Focus{.app = {AppInfo{floatingWidgetBenchApp}, Platform::RunningApplication::empty()},
                                 .id = {},
                                 .textFieldIdentifier = {},
                                 .element = desktop->addElement(group, QStringLiteral("AXTextArea")),
                                 .supportsChecking = true,
                                 .role = {},
                                 .documentTitle = {},
                                 .documentElement = {}};
        controller.emplace(DesktopWidgetController::Neighbours{.monitor = monitor,
                                                               .checker = Checker::shared(),
                                                               .userEvents = userEvents,
                                                               .mailSmartReply = MailSmartReplyController::shared()});
        controller->start();
        monitor->focus.set(focus);
        settle();
    }
    static void settle() {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }
};

void BM_WindowMovesAndFocusTriggers(benchmark::State &state) {
    FloatingWidgetRig rig;
    int evaluations = 0;
    for (auto _ : state) {
        const int before = rig.controller->visibilityEvaluations();
        for (int trigger = 0; trigger < 1000; ++trigger) {
            if (trigger % 2 == 0)
                Q_EMIT rig.monitor->windowMoved();
            else
                rig.monitor->focus.set(rig.focus);
        }
        FloatingWidgetRig::settle();
        evaluations += rig.controller->visibilityEvaluations() - before;
    }
    if (evaluations != int(state.iterations()) * 500)
        state.SkipWithError("a focus trigger was not evaluated");
    state.SetItemsProcessed(evaluations);
    state.counters["evaluations"] = benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
    state.counters["us_per_evaluation"] = benchmark::Counter(
        evaluations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_WindowMovesAndFocusTriggers)->Unit(benchmark::kMillisecond);

void BM_IndicatorFrameWhileChecking(benchmark::State &state) {
    const WidgetButtonCheckingIndicator::State checking{CheckingIndicatorViewModel::IndicationStyle::grammar, 7, true,
                                                        true};
    double angle = 0;
    for (auto _ : state) {
        angle += 20;
        benchmark::DoNotOptimize(
            WidgetButtonCheckingIndicator::render(checking, WidgetRounding::trailing, angle, 1, 2));
    }
}
BENCHMARK(BM_IndicatorFrameWhileChecking)->Unit(benchmark::kMicrosecond);

void BM_PaintWidgetWindow(benchmark::State &state) {
    FloatingWidgetRig rig;
    WidgetWindow &window = rig.controller->window();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintTranslucentWindow(window, image, state.range(0) == 0);
}
BENCHMARK(BM_PaintWidgetWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
