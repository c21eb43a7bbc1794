// One full rebuild of the welcome window's content, as a state change or a focus change that
// changed what it shows runs it: the grid over twenty installed default applications (their
// icons loaded, the installed scan warm), the buttons' enabled-list check and the signed-in
// account column, laid out.
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchView.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "bench/support/RunBenchmarks.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Orthova;

namespace {

// Signed in with a paid plan.
class BenchAccount final : public AccountController {
public:
    BenchAccount() {
        username.set(QStringLiteral("ann.lee@example.com"));
        isPremium.set(true);
        isLoggedIn.set(true);
    }
    QCoro::Task<AccountCheckResult> checkAccountStatus() override { co_return AccountCheckResult::premium; }
    QCoro::Task<bool> handleLoginTokenDeepLink(QUrl) override { co_return false; }
    void logout() override {}
    void setSessionCredentials(const QString &, const QString &, qint64) override {}
    void refreshPublishedState() override {}
};

void BM_LaunchViewRebuild(benchmark::State &state) {
    QTemporaryDir applicationFiles;
    const auto locator = std::make_shared<Platform::SimulatedApplicationLocator>();
    const Platform::ScopedService<Platform::ApplicationLocator> installLocator(Platform::ApplicationLocator::slot(),
                                                                               locator);
    QStringList enabled;
    for (const AppInfo &app : AppInfo::defaultEnabled().mid(0, 20)) {
        const QString path = applicationFiles.filePath(app.bundleID + QStringLiteral(".desktop"));
        QFile(path).open(QIODevice::WriteOnly);
        locator->install(app.bundleID, {.name = app.bundleID, .path = path});
        enabled.append(app.bundleID);
    }
    // One disabled, so the buttons ask every installed default application.
    enabled.removeLast();
    AppGroupDefaults::shared()->setEnabledApps(enabled);
    const auto desktop = Platform::SimulatedDesktop::create();
    const Platform::ScopedService<Platform::AXBackend> installDesktop(Platform::AXBackend::slot(), desktop);
    const Platform::ScopedService<AccountController> installAccount(AccountController::slot(),
                                                                    std::make_shared<BenchAccount>());
    benchmark::DoNotOptimize(AppInfo::allInstalledKnown());

    LaunchViewModel model(std::nullopt, [] {});
    LaunchView view(
        AppSetting<bool>(&AppGroupDefaults::dontShowLaunchWindow, &AppGroupDefaults::setDontShowLaunchWindow), model);
    if (model.setupState.value() != LaunchSetupState::complete || !view.appsGrid()) {
        state.SkipWithError("the set-up is not complete");
        return;
    }
    for (auto _ : state) {
        view.rebuild();
        view.adjustSize();
    }
}
BENCHMARK(BM_LaunchViewRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    Platform::Result<std::unique_ptr<Platform::UserDefaults>> defaults =
        Platform::UserDefaults::open(QStringLiteral("bench.launch-view"));
    if (!defaults) {
        std::fprintf(stderr, "could not open the settings suite\n");
        return 1;
    }
    const Platform::ScopedService<AppGroupDefaults> installStore(
        AppGroupDefaults::slot(), std::make_shared<AppGroupDefaults>(std::move(*defaults)));
    return runBenchmarks(argc, argv);
}
