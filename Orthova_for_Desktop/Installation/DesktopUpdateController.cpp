#include "Orthova_for_Desktop/Installation/DesktopUpdateController.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Installation/DesktopUpdateClient.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Alerts/AlertRunner.h"
#include "Platform/Processes/DetachedProcess.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>

#include <unistd.h>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const Logger &updateControllerLog() { return appLogger(u"UpdateController"); }

const QString latestAppVersionKey = QStringLiteral("latestAppVersion");
const QString betaChannel = QStringLiteral("beta");

std::chrono::system_clock::time_point updateControllerWallNow() { return TaskClock::shared()->wallNow(); }

void runUpdateInformationAlert(const QString &title, const QString &body) {
    AlertRequest request;
    request.style = AlertRequest::Style::informational;
    request.messageText = title;
    request.informativeText = body;
    request.buttons = {LocalizedText::SystemPanelOkay()};
    AlertRunner::shared()->runModal(request);
}
}  // namespace

UpdateControllerEnvironment UpdateControllerEnvironment::running() {
    const Bundle &running = Bundle::main();
    UpdateControllerEnvironment environment;
    environment.allowUpdateInstallation = running.isBundleFolder() && running.isInApplicationsFolder();
    environment.packageManaged = running.isPackageManaged();
    environment.makeUpdater = [](UpdateClientDelegate &delegate) {
        return Orthova::makeUpdater(makeDesktopUpdateClient(delegate));
    };
    environment.bundlePath = running.bundlePath();
    environment.executableName = QStringLiteral("orthova");
    environment.launch = &startDetachedProcess;
    // Static objects of the toolkit may not outlive the event loop: end without them.
    environment.exitProcess = [](int status) { ::_exit(status); };
    environment.processID = QCoreApplication::applicationPid();
    return environment;
}

DesktopUpdateController::DesktopUpdateController(UpdateControllerEnvironment environment)
    : m_environment(std::move(environment)) {
    // The package manager owns a package's files: its copy has no updater of its own.
    if (m_environment.makeUpdater && !m_environment.packageManaged)
        m_updater = m_environment.makeUpdater(*this);
    if (m_updater) {
        m_updater->setAutomaticallyDownloadsUpdates(m_environment.allowUpdateInstallation);
        m_updater->startScheduledChecks();
    }
    if (!m_environment.allowUpdateInstallation)
        updateControllerLog().error("💾 Init UpdaterController > Update installation is disabled in DEBUG mode");
}

DesktopUpdateController::~DesktopUpdateController() = default;

bool DesktopUpdateController::shouldShowUpdateBanner() const {
    const std::optional<std::chrono::system_clock::time_point> hiddenUntil = hideUpdateBannerUntil.value();
    return isUpdateAvailable.value() && (!hiddenUntil || *hiddenUntil <= updateControllerWallNow()) &&
           !isCheckingForUpdates.value();
}

void DesktopUpdateController::checkForUpdatesAndWaitForDownload() {
    updateControllerLog().debug("💾 %s", "checkForUpdatesAndWaitForDownload()");
    m_isUserInitiatedUpdateCheck = true;
    startOnMainActor([self = QPointer(this)]() -> QCoro::Task<void> {
        if (self)
            co_await self->waitForUserCheck();
    });
}

QCoro::Task<void> DesktopUpdateController::waitForUserCheck() {
    constexpr const char *function = "checkForUpdatesAndWaitForDownload()";
    if (m_environment.packageManaged) {
        updateControllerLog().notice("💾 %s > installed by the package manager", function);
        showPackageManagedAlert();
        co_return;
    }
    if (!m_updater) {
        // A copy built without an update key, as configured: the user who asked is told so.
        updateControllerLog().notice("💾 %s > updaterControler is not set", function);
        showUpdatesNotSetUpAlert();
        co_return;
    }
    const QPointer self(this);
    isCheckingForUpdates.set(true);
    m_updater->checkForUpdateInformation();
    hideUpdateBannerUntil.set(std::nullopt);
    co_await sleepFor(2s);
    for (int waits = 0; self && waits < 5 && m_updater->sessionInProgress(); ++waits) {
        updateControllerLog().debug("💾 %s > wait for update info loading to complete", function);
        co_await sleepFor(1s);
    }
    if (!self)
        co_return;
    m_updater->checkForUpdatesInBackground();
    for (int waits = 0; self && waits < 10 && isDownloadInProgress.value() && m_updater->sessionInProgress(); ++waits) {
        updateControllerLog().debug("💾 %s > wait for download to complete", function);
        co_await sleepFor(1s);
    }
    if (self)
        isCheckingForUpdates.set(false);
}

QCoro::Task<bool> DesktopUpdateController::checkForUpdatesAndInstallImmediately() {
    constexpr const char *function = "checkForUpdatesAndInstallImmediately()";
    if (!m_updater) {
        updateControllerLog().error("💾 %s > updaterController is not set", function);
        co_return false;
    }
    const QPointer self(this);
    for (long counter = 0; m_updater->sessionInProgress() && counter < 10; ++counter) {
        updateControllerLog().info("💾 %s > session in progress > waiting %ld", function, counter);
        co_await sleepFor(3s);
        if (!self)
            co_return false;
    }
    if (m_updater->sessionInProgress()) {
        updateControllerLog().error("💾 %s > session still in progress > aborting", function);
        co_return false;
    }
    m_immediatelyInstallDownloadedUpdateUntil = updateControllerWallNow() + 60s;
    m_updater->checkForUpdatesInBackground();
    if (!m_environment.allowUpdateInstallation)
        updateControllerLog().error("💾⚠️ %s > Update installation is disabled in DEBUG mode", function);
    co_return true;
}

void DesktopUpdateController::checkIfReadyToInstallAndRestart() {
    constexpr const char *function = "checkIfReadyToInstallAndRestart()";
    if (!isReadyToInstallUpdateOnRelaunch.value())
        return;
    updateControllerLog().info("💾 %s > update ready to install > restarting app", function);
    if (m_environment.allowUpdateInstallation)
        restartApp();
    else
        updateControllerLog().error("💾⚠️ %s > Not restarting in DEBUG mode", function);
}

void DesktopUpdateController::restartApp() {
    constexpr const char *function = "restartApp()";
    const QString &path = m_environment.bundlePath;
    updateControllerLog().info("💾 %s > RESTARTING %{public}s", function, path);
    // What the client would do at quit, done first so that the new copy is the one started.
    if (m_environment.allowUpdateInstallation && m_updater)
        m_updater->installStagedUpdate();
    // The path goes as one argument: no shell reads it. The new copy waits for this process
    // to end, so that it finds the guard free.
    const Result<qint64> started =
        m_environment.launch(QDir(path).filePath(m_environment.executableName),
                             {QStringLiteral("--wait-for-pid"), QString::number(m_environment.processID)});
    if (!started)
        updateControllerLog().error("💾 %s > process run failed with error: %{public}@", function,
                                    started.error().description());
    startOnMainActor([exitProcess = m_environment.exitProcess]() -> QCoro::Task<void> {
        co_await sleepFor(100ms);
        exitProcess(0);
    });
}

void DesktopUpdateController::later(std::function<void()> change) { Platform::queueOn(this, std::move(change)); }

void DesktopUpdateController::didFindValidUpdate(const UpdateItem &item) {
    updateControllerLog().info("💾 %s > %{public}s", "didFindValidUpdate()", item.displayVersionString());
    // At once: the error reports of an outdated copy stop from here on.
    AppGroupDefaults::shared()->defaults().setObject(latestAppVersionKey, item.displayVersionString());
    later([this] {
        isUpdateAvailable.set(true);
        if (!m_environment.allowUpdateInstallation)
            simulateDownload();
    });
}

void DesktopUpdateController::didNotFindUpdate() {
    later([this] {
        if (!m_isUserInitiatedUpdateCheck)
            return;
        showNoUpdateAlert();
        m_isUserInitiatedUpdateCheck = false;
    });
}

void DesktopUpdateController::willDownloadUpdate(const UpdateItem &item) {
    later([this, version = item.displayVersionString()] {
        updateControllerLog().info("💾 %s > %{public}s", "willDownloadUpdate()", version);
        isDownloadInProgress.set(true);
    });
}

void DesktopUpdateController::didDownloadUpdate(const UpdateItem &item) {
    later([this, version = item.displayVersionString()] {
        updateControllerLog().info("💾 %s > %{public}s", "didDownloadUpdate()", version);
        isDownloadInProgress.set(false);
    });
}

void DesktopUpdateController::didFailToDownloadUpdate(const UpdateItem &item, const QString &error) {
    later([this, version = item.displayVersionString(), error] {
        updateControllerLog().error("💾 %s > %{public}s > Error: %{public}@", "didFailToDownloadUpdate()", version,
                                    error);
        isDownloadInProgress.set(false);
    });
}

void DesktopUpdateController::willInstallUpdate(const UpdateItem &item) {
    updateControllerLog().info("💾 %s > %{public}s", "willInstallUpdate()", item.displayVersionString());
}

bool DesktopUpdateController::willInstallUpdateOnQuit(const UpdateItem &item, std::function<void()> immediateInstall) {
    constexpr const char *function = "willInstallUpdateOnQuit()";
    isReadyToInstallUpdateOnRelaunch.set(true);
    if (!m_environment.allowUpdateInstallation) {
        updateControllerLog().error("💾⚠️ %s > not installing in DEBUG mode", function);
        return true;
    }
    updateControllerLog().info("💾 %s > %{public}s", function, item.displayVersionString());
    if (m_immediatelyInstallDownloadedUpdateUntil &&
        *m_immediatelyInstallDownloadedUpdateUntil > updateControllerWallNow()) {
        updateControllerLog().info("💾 %s > installing immediately", function);
        immediateInstall();
        return true;
    }
    return false;
}

QStringList DesktopUpdateController::allowedChannels() {
    constexpr const char *function = "allowedChannels()";
    if (AppGroupDefaults::shared()->betaChannelUpdatesEnabled()) {
        updateControllerLog().info("💾 %s > BETA", function);
        return {betaChannel};
    }
    updateControllerLog().info("💾 %s > RELEASE", function);
    return {};
}

void DesktopUpdateController::showNoUpdateAlert() const {
    runUpdateInformationAlert(
        LocalizedText::UpdaterNoUpdatesTitle(),
        replacingPlaceholder(LocalizedText::UpdaterNoUpdatesBody(), Bundle::main().versionString()));
}

void DesktopUpdateController::showUpdatesNotSetUpAlert() const {
    runUpdateInformationAlert(LocalizedText::UpdaterNotSetUpTitle(),
                              replacingPlaceholder(LocalizedText::UpdaterNotSetUpBody(), productName));
}

void DesktopUpdateController::showPackageManagedAlert() const {
    runUpdateInformationAlert(LocalizedText::UpdaterPackageManagedTitle(),
                              replacingPlaceholder(LocalizedText::UpdaterPackageManagedBody(), productName));
}

void DesktopUpdateController::simulateDownload() {
    updateControllerLog().info("💾 %s > install disabled > simulating download", "didFindValidUpdate()");
    startOnMainActor([self = QPointer(this)]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        self->isDownloadInProgress.set(true);
        co_await sleepFor(5s);
        if (!self)
            co_return;
        self->isDownloadInProgress.set(false);
        self->isReadyToInstallUpdateOnRelaunch.set(true);
    });
}

}  // namespace Orthova

#include "moc_DesktopUpdateController.cpp"
