#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"
#include "Orthova_for_Desktop/API/LanguageDefaults.h"

#include "Orthova_for_Desktop/Services/AccountController.h"
#include "Orthova_for_Desktop/Services/EditorController.h"
#include "Orthova_for_Desktop/Services/InstallationController.h"
#include "Orthova_for_Desktop/Services/LaunchWindowController.h"
#include "Orthova_for_Desktop/Services/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Services/UserEventHandler.h"
#include "Orthova_for_Desktop/Services/UserEventMonitor.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Network/URLErrorMapping.h"
#include "Platform/Tasks/MainActor.h"
#include "TNExperimentation/ExperimentationController.h"
#include "TNNetworking/NetworkingError.h"

namespace Orthova {

using namespace Platform;

namespace {
const char *const productName = "Orthova";

// Whether a back-end call failed for want of a connection rather than by its answer.
bool isConnectionProblem(const TNNetworking::NetworkingError &error) {
    if (!error.underlyingError())
        return false;
    try {
        std::rethrow_exception(error.underlyingError());
    } catch (const URLError &underlying) {
        return Platform::isConnectionProblem(underlying);
    } catch (...) {}
    return false;
}
}  // namespace

AppDelegate::AppDelegate() {
    appLogger(u"AppDelegate").info("🚀 %{public}s %{public}s launching", productName, Bundle::main().versionString());
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationWillFinishLaunching() {
    appLogger(u"AppDelegate")
        .info("🚀 %{public}s %{public}s will finish launching", productName, Bundle::main().versionString());
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->configureAmplitude();
    tracker->configureSentry();
    startOnMainActor([tracker] { return tracker->refreshBrowserExtensionState(); });
    std::shared_ptr<InstallationController> installationController = InstallationController::make();
    installationController->identifyUserIfInstallingFromDiskImage();
    tracker->trackAmplitudeEvent(TrackerEvent::launched_app, TrackerContext::lifecycle, false,
                                 Tracker::EventType::user);
    startOnMainActor(
        [self = shared_from_this(), installationController] { return self->install(installationController); });
}

QCoro::Task<void> AppDelegate::install(std::shared_ptr<InstallationController> installationController) {
    try {
        co_await installationController->installIfNeeded();
    } catch (const std::exception &error) {
        appLogger(u"AppDelegate").error("❌ %s > Self-copy failed: %s", "applicationWillFinishLaunching(_:)", error);
    } catch (...) {
        appLogger(u"AppDelegate")
            .error("❌ %s > Self-copy failed: %s", "applicationWillFinishLaunching(_:)", "unknown error");
    }
    co_await setupAfterInstallation();
}

void AppDelegate::applicationDidFinishLaunching() {
    // The services entry arrives with the deep links; there is nothing to register here.
    appLogger(u"AppDelegate")
        .info("🚀 %{public}s %{public}s did finish launching", productName, Bundle::main().versionString());
}

bool AppDelegate::applicationShouldHandleReopen(bool) {
    if (!isUserLaunch) {
        isUserLaunch = true;
        return true;
    }
    if (AppGroupDefaults::shared()->showMenuBarExtrasIcon() && AccountController::shared()->isLoggedIn.value()) {
        EditorController::shared()->openEditor(std::nullopt, false, std::nullopt);
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::lifecycle, false,
                                               Tracker::EventType::user);
    } else {
        LaunchWindowController::shared()->showLaunchWindow(true, QStringLiteral("dock_icon"));
    }
    return true;
}

void AppDelegate::applicationDidBecomeActive() {
    // The plan and the login state are verified each time the user brings the program forward.
    startOnMainActor(
        [account = AccountController::shared()]() -> QCoro::Task<void> { co_await account->checkAccountStatus(); });
}

void AppDelegate::applicationWillResignActive() {
    const std::shared_ptr<MenuBarExtraController> menuBar = MenuBarExtraController::shared();
    if (menuBar->popoverAlignmentTask)
        menuBar->popoverAlignmentTask->cancel();
    menuBar->popoverAlignmentTask.reset();
    menuBar->popover().close();
}

QCoro::Task<void> AppDelegate::setupAfterInstallation() {
    setupExperiments();
    setupLanguageDefaults(QLocale());
    co_return;
}

void AppDelegate::setupExperiments() {
    using namespace TNExperimentation;
    const std::shared_ptr<ExperimentationController> experiments = ExperimentationController::shared();
    subscriptions.push_back(connect(
        &experiments->state(), &ExperimentationState::assignmentEvents, this,
        [](const AssignmentPayload &payload) { Tracker::shared()->trackAssignment(payload); }, Qt::DirectConnection));
    subscriptions.push_back(connect(
        &experiments->state(), &ExperimentationState::exposureEvents, this,
        [](const ExposurePayload &payload) { Tracker::shared()->trackExposure(payload); }, Qt::DirectConnection));

    startOnMainActor([self = shared_from_this(), experiments]() -> QCoro::Task<void> {
        try {
            co_await experiments->fetch(std::nullopt, TNBase::PlatformType::macOS, false);
            appLogger(u"AppDelegate").info("🧪 Experimentation has been set up successfully.");
        } catch (const TNNetworking::NetworkingError &error) {
            if (isConnectionProblem(error))
                appLogger(u"AppDelegate").error("🧪❌ Failed to load Experimentation:\n%{public}@", error);
            else
                Tracker::shared()->reportAndLogError(error, QStringLiteral("🧪 Failed to set up the Experimentation"),
                                                     std::nullopt, std::nullopt,
                                                     Tracker::CallerLocation(QStringLiteral("setupExperiments()")));
        } catch (...) {}
    });
}

QCoro::Task<void> AppDelegate::restartUserEventMonitor() {
    const std::shared_ptr<UserEventMonitor> monitor = UserEventMonitor::shared();
    monitor->stop();
    monitor->start();
    co_return;
}

}  // namespace Orthova

#include "moc_AppDelegate.cpp"
