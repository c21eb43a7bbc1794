// The sidebar's presentation on the main thread: presentWindow() for one qualifying focus value
// (aim: under 1 ms), the account answering its plan check at once; and the plan checks that
// 100 focus changes of a free account cause, half of them in the enabled application, as the
// counters "account_checks" and "qualifying" (aim: equal, since every presentation checks).
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/EditorAssistant/DesktopEditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace Orthova;

namespace {

const QString presentationBenchApp = QStringLiteral("org.example.Writer");

class PresentationBenchAccount final : public AccountController {
public:
    QCoro::Task<AccountCheckResult> checkAccountStatus() override {
        ++checks;
        co_return AccountCheckResult::free;
    }
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl) override { co_return false; }
    void logout() override {}
    void setSessionCredentials(const QString &, const QString &, qint64) override {}
    void refreshPublishedState() override {}
    int checks = 0;
};

struct PresentationBenchRig {
    QTemporaryDir configHome;
    bool configured = [this] {
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        return true;
    }();
    std::shared_ptr<AppGroupDefaults> defaults = std::make_shared<AppGroupDefaults>(
        std::move(*Platform::UserDefaults::open(QStringLiteral("org.orthova.sidebar-bench"))));
    Platform::ScopedService<AppGroupDefaults> installDefaults{AppGroupDefaults::slot(), defaults};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    Platform::ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<PresentationBenchAccount> account = std::make_shared<PresentationBenchAccount>();
    Platform::ScopedService<AccountController> installAccount{AccountController::slot(), account};
    std::shared_ptr<DesktopEditorAssistantController> controller;

    PresentationBenchRig() {
        defaults->setEnabledApps(QStringList{presentationBenchApp});
        defaults->defaults().setObject(PreferenceKey::hasPremiumSubscription, false);
        account->isLoggedIn.set(true);
        focusOn(presentationBenchApp);
        controller = DesktopEditorAssistantController::make({.monitor = monitor,
                                                             .account = account,
                                                             .alerts = Alerts::shared(),
                                                             .cardState = ProposalCardState::shared(),
                                                             .menuBar = MenuBarExtraController::shared(),
                                                             // No fix is picked here: whatever the slots hold.
                                                             .checker = Checker::shared(),
                                                             .card = ProposalCardController::shared(),
                                                             .navigation = MatchNavigationHelper::shared()});
        runQueued(controller->showAssistant(EditorAssistantOpenSource::widget));
    }

    void focusOn(const QString &bundleID) {
        monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{bundleID}, Platform::RunningApplication::empty()},
                                            .id = {},
                                            .textFieldIdentifier = {},
                                            .element = std::nullopt,
                                            .supportsChecking = true,
                                            .role = {},
                                            .documentTitle = {},
                                            .documentElement = {},
                                            .isTable = false,
                                            .hasActivePlugin = false});
    }
    // The fake answers at once, so the task has ended when this returns.
    static void runQueued(QCoro::Task<void> task) {
        (void)task;
        QCoreApplication::processEvents();
    }
};

void BM_PresentWindowForAQualifyingFocus(benchmark::State &state) {
    PresentationBenchRig rig;
    for (auto _ : state)
        PresentationBenchRig::runQueued(rig.controller->presentWindow());
}
BENCHMARK(BM_PresentWindowForAQualifyingFocus)->Unit(benchmark::kMicrosecond);

void BM_AccountChecksOfHundredFocusChanges(benchmark::State &state) {
    PresentationBenchRig rig;
    int checks = 0;
    int qualifying = 0;
    for (auto _ : state) {
        rig.account->checks = 0;
        qualifying = 0;
        for (int change = 0; change < 100; ++change) {
            const bool enabled = change % 2 == 0;
            rig.focusOn(enabled ? presentationBenchApp : QStringLiteral("org.example.Elsewhere"));
            qualifying += enabled ? 1 : 0;
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        checks = rig.account->checks;
    }
    state.counters["account_checks"] = checks;
    state.counters["qualifying"] = qualifying;
}
BENCHMARK(BM_AccountChecksOfHundredFocusChanges)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
