#include "Orthova_Uninstall_Helper/AppDelegate.h"

#include "Orthova_Uninstall_Helper/impl/FeedbackPrompt.h"
#include "Orthova_Uninstall_Helper/impl/OnboardingReset.h"
#include "Orthova_Uninstall_Helper/impl/TrashedCopyEntries.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/ApplicationIdentities.h"
#include "Orthova_for_Desktop/InstallationShared/DesktopLaunchAgentHelper.h"
#include "Orthova_for_Desktop/InstallationShared/LaunchAgentError.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Application/Application.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/LoginItems/LoginItems.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Trash/TrashEntries.h"
#include "Platform/Workspace/Workspace.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

namespace UninstallHelper {

using namespace Orthova;
using namespace std::chrono_literals;

namespace {
const char *const checkFunction = "checkIfAppIsInTrash()";

const Platform::Logger &appDelegateLog() { return appLogger(u"AppDelegate"); }

void trackInteraction(const char *action, const char *actionSource) {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::uninstall_interaction, TrackerContext::uninstall_agent, false,
                                           Tracker::EventType::user, std::nullopt, {},
                                           {{QStringLiteral("action"), QString::fromLatin1(action)},
                                            {QStringLiteral("actionSource"), QString::fromLatin1(actionSource)}});
}

void terminateApplication() { Platform::Application::shared()->terminate(); }

QCoro::Task<void> checkAfterLaunch(QPointer<AppDelegate> delegate) {
    // A cancelled wait still checks.
    co_await Platform::pauseFor(1s);
    if (delegate)
        delegate->checkIfAppIsInTrash();
}

// The desktop forgets nothing of a trashed program on its own: its entries would dangle.
void removeDesktopEntriesOfCopy(const HelperEnvironment &environment) {
    for (const QString &path : removeEntriesOfTrashedCopy(environment.installedPath, environment.entryFiles))
        Tracker::shared()->reportAndLogError(LaunchAgentError(QStringLiteral("Cannot remove ") + path),
                                             QStringLiteral("Could not delete desktop entry"), std::nullopt,
                                             std::nullopt, Tracker::CallerLocation(QString::fromLatin1(checkFunction)));
}

// Takes its environment by value: the task outlives the call that starts it.
QCoro::Task<void> resetAndTerminate(HelperEnvironment environment) {
    co_await Tracker::shared()->sync(10s);
    appDelegateLog().info("%s > resetting onboarding settings", checkFunction);
    resetOnboardingSettings(*AppGroupDefaults::shared());
    appDelegateLog().info("%s > deleting Uninstall Helper files", checkFunction);
    environment.launchAgents->deleteAgent(LaunchAgentKind::uninstallHelper);
    removeDesktopEntriesOfCopy(environment);
    appDelegateLog().info("%s > Completed > terminating", checkFunction);
    terminateApplication();
}
}  // namespace

HelperEnvironment HelperEnvironment::running(const QString &installedPath) {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    HelperEnvironment environment;
    environment.installedPath = installedPath;
    environment.trashFolder = QDir(dataHome).filePath(QStringLiteral("Trash"));
    environment.entryFiles = {QDir(dataHome).filePath(QStringLiteral("applications/orthova.desktop")),
                              Platform::LoginItems::entryPath(ApplicationIdentities::bundled().desktopLauncher)};
    environment.launchAgents = std::make_shared<DesktopLaunchAgentHelper>();
    environment.feedbackURL = [] { return URL::desktopSurveyWithoutAccount(QStringLiteral("Uninstall Helper")); };
    return environment;
}

bool HelperEnvironment::sessionHasDisplay() {
    const auto configuration = Platform::Configuration::shared();
    return !configuration->displayName().isEmpty() || !configuration->waylandDisplay().isEmpty();
}

AppDelegate::AppDelegate(HelperEnvironment environment) : m_environment(std::move(environment)) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationWillFinishLaunching() {
    const std::shared_ptr<Tracker> tracker = Tracker::shared();
    tracker->configureAmplitude();
    tracker->configureSentry();
    Platform::startOnMainActor([tracker] { return tracker->refreshBrowserExtensionState(); });
}

void AppDelegate::applicationDidFinishLaunching() {
    appDelegateLog().info("%s", "applicationDidFinishLaunching(_:)");
    // The helper opens no window of its own, so there is none to close here.
    Platform::startOnMainActor([delegate = QPointer<AppDelegate>(this)] { return checkAfterLaunch(delegate); });
}

UninstallStep AppDelegate::currentStep() const {
    const bool installed = QFileInfo::exists(m_environment.installedPath);
    const bool trashed = !installed && Platform::isInTrash(m_environment.trashFolder, m_environment.installedPath);
    return decideUninstallStep(installed, trashed, AppGroupDefaults::shared()->lastShownUninstallFeedbackPrompt());
}

// Put back or installed again: a later move to the trash asks again.
void AppDelegate::rearmPrompt() {
    appDelegateLog().info("%s > App is still installed > terminating", checkFunction);
    AppGroupDefaults::shared()->setLastShownUninstallFeedbackPrompt(std::nullopt);
}

void AppDelegate::checkIfAppIsInTrash() {
    switch (currentStep()) {
    case UninstallStep::stillInstalled:
        rearmPrompt();
        terminateApplication();
        return;
    case UninstallStep::alreadyPrompted:
        appDelegateLog().info("%s > App is in Trash but prompt already shown > terminating", checkFunction);
        terminateApplication();
        return;
    case UninstallStep::prompt:
        break;
    }
    const std::optional<QUrl> feedbackURL = m_environment.feedbackURL();
    if (!feedbackURL) {
        Tracker::shared()->reportAndLogErrorEvent(QStringLiteral("InvalidUninstallFeedbackURL"),
                                                  QStringLiteral("Could not get feedback URL"), std::nullopt,
                                                  Tracker::CallerLocation(QString::fromLatin1(checkFunction)));
        terminateApplication();
        return;
    }
    appDelegateLog().info("%s > App is in Trash > showing feedback prompt", checkFunction);
    Tracker::shared()->updateUserProperties();
    trackInteraction("uninstalled-app", "moved-add-to-trash");
    // Before the alert: a run that is cut short does not ask again.
    AppGroupDefaults::shared()->setLastShownUninstallFeedbackPrompt(
        QDateTime::fromMSecsSinceEpoch(Platform::TaskClock::shared()->wallNowMilliseconds()));

    Platform::ActivationPolicy::shared()->activate(true);
    const int answer = Platform::AlertRunner::shared()->runModal(feedbackPromptRequest());
    if (answer == Platform::AlertRunner::firstButtonAnswer) {
        appDelegateLog().info("%s > Opening feedback form", checkFunction);
        trackInteraction("opened-feedback-form", "clicked-feedback");
        Platform::Workspace::shared()->openUrl(*feedbackURL);
    } else {
        appDelegateLog().info("%s > User declined feedback", checkFunction);
        trackInteraction("declined-feedback", "clicked-declined-feedback");
    }
    Platform::startOnMainActor([environment = m_environment] { return resetAndTerminate(environment); });
}

void AppDelegate::checkWithoutDisplay() {
    switch (currentStep()) {
    case UninstallStep::stillInstalled:
        rearmPrompt();
        return;
    case UninstallStep::alreadyPrompted:
        appDelegateLog().info("%s > App is in Trash but prompt already shown > terminating", checkFunction);
        return;
    case UninstallStep::prompt:
        appDelegateLog().info("%s > App is in Trash > no display to ask on > terminating", checkFunction);
        return;
    }
}

}  // namespace UninstallHelper

#include "moc_AppDelegate.cpp"
