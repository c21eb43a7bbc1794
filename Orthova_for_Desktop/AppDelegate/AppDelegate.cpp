#include "Orthova_for_Desktop/AppDelegate/AppDelegate.h"

#include "JavascriptRuntime/JSRuntime.h"
#include "Orthova_for_Desktop/API/LanguageDefaults.h"
#include "Orthova_for_Desktop/AppDelegate/DeepLinkRoute.h"
#include "Orthova_for_Desktop/AppDelegate/DesktopIntegration.h"
#include "Orthova_for_Desktop/AppDelegate/OverlayProviders.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/ApplicationIdentities.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/ClipboardObserver.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/EditorController.h"
#include "Orthova_for_Desktop/Seams/EmergencyUpdate.h"
#include "Orthova_for_Desktop/Seams/FocusedTextObserver.h"
#include "Orthova_for_Desktop/Seams/GlobalShortcutHandlers.h"
#include "Orthova_for_Desktop/Seams/InstallationController.h"
#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/LaunchAgentHelper.h"
#include "Orthova_for_Desktop/Seams/LaunchWindowController.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/MissionControlMonitor.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/OnboardingController.h"
#include "Orthova_for_Desktop/Seams/OverlayWindowController.h"
#include "Orthova_for_Desktop/Seams/ScreenConfigurationMonitor.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/SelectionMonitor.h"
#include "Orthova_for_Desktop/Seams/SettingsController.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
#include "Orthova_for_Desktop/Seams/WidgetController.h"
#include "Orthova_for_Desktop/Texts/ProductName.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "Orthova_for_Desktop/WebLinks/LoginRequests.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Application/ActivationPolicy.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Files/PrivateFiles.h"
#include "Platform/LoginItems/LoginItems.h"
#include "Platform/Network/URLErrorMapping.h"
#include "Platform/Notifications/DistributedNotificationCenter.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Workspace/Workspace.h"
#include "TNExperimentation/ExperimentationController.h"
#include "TNNetworking/NetworkingError.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>

using namespace Platform;

namespace Orthova {

using namespace Platform;

namespace {
// The login window's application: an update may be installed while it has the focus.
const QString loginWindowBundleID = QStringLiteral("com.apple.loginwindow");
const QString currentAppVersionKey = QStringLiteral("currentAppVersion");
constexpr std::chrono::seconds firstUseWindow{60};
constexpr std::chrono::seconds autoUpdateInterval{86400};

QDateTime wallNow() { return QDateTime::fromMSecsSinceEpoch(TaskClock::shared()->wallNowMilliseconds()).toUTC(); }

// What tells two focus values apart for the update trigger: the application, by identifier
// and by its running handle.
struct FocusedApplication {
    QString bundleID;
    RunningApplication runningApp;
    friend bool operator==(const FocusedApplication &, const FocusedApplication &) = default;
};

std::optional<FocusedApplication> focusedApplication(const std::optional<AXMonitor::Focus> &focus) {
    if (!focus)
        return std::nullopt;
    return FocusedApplication{focus->app.appInfo.bundleID, focus->app.runningApp};
}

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

const Logger &deepLinksLog() { return appLogger(u"AppDelegate"); }

// How long after the editor refused to open (nobody signed in) a login still opens it.
constexpr std::chrono::seconds loginHandOverWindow{300};

// The query as a dictionary's description; it is only ever logged as a hash.
QString deepLinksQueryDescription(const QUrl &url) {
    const QMap<QString, QString> parameters = queryParameters(url).value_or(QMap<QString, QString>());
    QStringList entries;
    for (auto entry = parameters.cbegin(); entry != parameters.cend(); ++entry)
        entries.append(QStringLiteral("\"%1\": \"%2\"").arg(entry.key(), entry.value()));
    return entries.isEmpty() ? QStringLiteral("[:]") : u'[' + entries.join(QStringLiteral(", ")) + u']';
}

void deepLinksShowSettings(std::shared_ptr<SettingsController> settings, SettingsTab tab) {
    startOnMainActor([settings, tab]() -> QCoro::Task<void> { co_await settings->showSettings(tab); });
}

QCoro::Task<void> deepLinksLogin(QUrl url, AppDelegate::Neighbours neighbours) {
    const std::shared_ptr<EditorController> &editor = neighbours.editor;
    co_await JSActor::shared()->run(
        []() -> QCoro::Task<void> { co_await OVCoreTextFields::shared()->resetTextFields(); });
    if (!co_await neighbours.account->handleLoginTokenDeepLink(url)) {
        deepLinksLog().error("❌ handleDeepLinkURL > invalid login credentials");
        neighbours.alerts->showLoginError();
        co_return;
    }
    deepLinksLog().info("handleDeepLinkURL > login successful");
    const auto now = TaskClock::shared()->wallNow();
    if (editor->loginPreventedOpenAt) {
        const std::chrono::system_clock::time_point preventedAt{
            std::chrono::milliseconds(editor->loginPreventedOpenAt->toMSecsSinceEpoch())};
        if (now - preventedAt < loginHandOverWindow) {
            editor->openEditor(editor->tempHTMLText, true, std::nullopt);
            AppGroupDefaults::shared()->setOnboardingCompleted(true);
            co_return;
        }
    }
    deepLinksShowSettings(neighbours.settings, SettingsTab::general);
}

// Files an older version wrote with the desktop's default modes (texts checked, accounts, logs)
// become the user's alone, once.
void makeProgramFilesPrivate() {
    static const QString done = QStringLiteral("programFilesPrivate");
    UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
    if (defaults.boolForKey(done))
        return;
    bool allPrivate = true;
    for (const QString &folder :
         {UserDefaults::settingsFolder(),
          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Orthova"),
          QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Orthova")}) {
        if (const Result<void> made = makeTreePrivate(folder); !made) {
            allPrivate = false;
            appLogger(u"AppDelegate")
                .error("%{public}s > %{public}s", "makeProgramFilesPrivate()", made.error().description());
        }
    }
    if (allPrivate)
        defaults.setObject(done, true);
}

// How long the quit waits for what the engine is still sending.
constexpr std::chrono::seconds sendsGrace{2};
}  // namespace

AppDelegate::AppDelegate(Neighbours neighbours) : m_neighbours(std::move(neighbours)) {
    appLogger(u"AppDelegate").info("🚀 %{public}s %{public}s launching", productName, Bundle::main().versionString());
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationWillFinishLaunching() {
    appLogger(u"AppDelegate")
        .info("🚀 %{public}s %{public}s will finish launching", productName, Bundle::main().versionString());
    makeProgramFilesPrivate();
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
    (*InstallationController::continuationSlot().get())();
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
    if (AppGroupDefaults::shared()->showMenuBarExtrasIcon() && m_neighbours.account->isLoggedIn.value()) {
        m_neighbours.editor->openEditor(std::nullopt, false, std::nullopt);
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::lifecycle, false,
                                               Tracker::EventType::user);
    } else {
        m_neighbours.launchWindow->showLaunchWindow(true, QStringLiteral("dock_icon"));
    }
    return true;
}

void AppDelegate::applicationDidBecomeActive() {
    // The plan and the login state are verified each time the user brings the program forward.
    startOnMainActor(
        [account = m_neighbours.account]() -> QCoro::Task<void> { co_await account->checkAccountStatus(); });
}

void AppDelegate::applicationWillResignActive() { m_neighbours.menuBar->closePopover(); }

QCoro::Task<void> AppDelegate::setupAfterInstallation() {
    // The minimum-version check belongs to no actor; the main thread is the main actor here,
    // so it too starts only after this sequence has returned.
    startOnMainActor([] { return EmergencyUpdate::checkForEmergencyUpdate(); });
    setupExperiments();
    startOnMainActor([input = m_neighbours.input]() -> QCoro::Task<void> {
        input->start();
        co_return;
    });
    m_neighbours.menuBar->setup();

    userEventHandler = m_neighbours.userEvents;
    m_neighbours.input->delegate = userEventHandler;
    m_neighbours.monitor->permissionDelegate = std::static_pointer_cast<PermissionDelegate>(shared_from_this());

    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    // A user who granted the permission counts as onboarded.
    if (AXBackend::shared()->isProcessTrusted() && !defaults.onboardingCompleted())
        defaults.setOnboardingCompleted(true);
    showWelcomeWindowOrOnboarding();
    registerGlobalShortcuts();
    setupLoginItems();
    // An installed copy tells the desktop where it is.
    if (Bundle::main().isInApplicationsFolder())
        DesktopIntegration::standard().install(QCoreApplication::applicationFilePath());
    if (operatingSystemFacts.supportsLaunchAgents)
        setupUninstallHelper();
    setupLanguageDefaults(QLocale());

    followFocusForUpdates();
    recordVersion();
    autoInstallPendingUpdate();

    m_neighbours.missionControl->start(0.1);
    underlinesOverlayController = OverlayWindowController::make();
    m_neighbours.widget->start();
    ActivationPolicy::shared()->setActivationPolicy(
        defaults.showMenuBarExtrasIcon() ? ActivationPolicy::Policy::accessory : ActivationPolicy::Policy::regular);
    subscriptions.push_back(ScreenConfigurationMonitor::shared()->screens.subscribe(
        this, [monitor = m_neighbours.monitor](const QList<ScreenDescription> &) {
            startOnMainActor([monitor]() -> QCoro::Task<void> {
                monitor->triggerFocusChangeNotification();
                co_return;
            });
        }));
    connectOverlayAndPasteObservers();
    co_return;
}

void AppDelegate::showWelcomeWindowOrOnboarding() {
    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    if (defaults.onboardingCompleted()) {
        // Read again: the window opens only if both still hold.
        if (!defaults.dontShowLaunchWindow() && defaults.onboardingCompleted())
            m_neighbours.launchWindow->showLaunchWindow(true, QStringLiteral("automatic"));
        return;
    }
    // A first use in the future counts as recent too.
    if (const std::optional<QDateTime> firstUse = defaults.firstUse();
        firstUse && wallNow().msecsTo(*firstUse) > -std::chrono::milliseconds(firstUseWindow).count())
        defaults.setOpenOnSystemLaunch(true);
    m_neighbours.onboarding->showOnboarding(SetupStep::welcome_1);
}

void AppDelegate::registerGlobalShortcuts() {
    const std::shared_ptr<KeyboardShortcuts> &shortcuts = m_neighbours.shortcuts;
    const std::shared_ptr<GlobalShortcutHandlers> &handlers = m_neighbours.shortcutHandlers;
    shortcuts->onKeyUp(ShortcutName::openInEditorShortcut(), [handlers] { handlers->openInEditor(); });
    shortcuts->onKeyUp(ShortcutName::paraphrasingOpen(), [handlers] { handlers->paraphrasingOpen(); });
    shortcuts->onKeyUp(ShortcutName::correctionOpen(), [handlers] { handlers->correctionOpen(); });
}

void AppDelegate::followFocusForUpdates() {
    // Nothing seen yet, so the first value always passes.
    auto previous = std::make_shared<std::optional<std::optional<FocusedApplication>>>();
    // Holds the delegate weakly: the monitor outlives it and would keep it, with its neighbours.
    subscriptions.push_back(m_neighbours.monitor->focus.subscribe(
        this, [weak = weak_from_this(), previous](const std::optional<AXMonitor::Focus> &focus) {
            const std::optional<FocusedApplication> current = focusedApplication(focus);
            if (*previous && **previous == current)
                return;
            *previous = current;
            if (!focus || focus->app.runningApp.bundleIdentifier() != loginWindowBundleID)
                return;
            const std::shared_ptr<AppDelegate> self = weak.lock();
            if (!self)
                return;
            startOnMainActor([self]() -> QCoro::Task<void> {
                appLogger(u"AppDelegate").info("💾 %s > trigger update checking", "setupAfterInstallation()");
                self->autoInstallPendingUpdate();
                co_return;
            });
        }));
}

void AppDelegate::recordVersion() {
    UserDefaults &suite = AppGroupDefaults::shared()->defaults();
    const QString current = Bundle::main().versionString();
    if (const std::optional<QString> stored = suite.stringForKey(currentAppVersionKey); stored && *stored != current) {
        appLogger(u"AppDelegate")
            .info("%s > successfully updated from %s to %s", "setupAfterInstallation()", *stored, current);
        Tracker::shared()->trackAmplitudeEvent(
            TrackerEvent::update_success, TrackerContext::lifecycle, false, Tracker::EventType::system, std::nullopt,
            {}, QVariantMap{{QStringLiteral("version"), current}, {QStringLiteral("previous_version"), *stored}});
    }
    suite.setObject(currentAppVersionKey, current);
}

void AppDelegate::autoInstallPendingUpdate() {
    const QDateTime now = wallNow();
    if (const std::optional<QDateTime> last = AppGroupDefaults::shared()->lastCheckedForAutoUpdateInstall();
        last && last->msecsTo(now) < std::chrono::milliseconds(autoUpdateInterval).count()) {
        appLogger(u"AppDelegate")
            .info("💾 %s > Last auto update check is less than 24 hours ago > do nothing", "autoInstallPendingUpdate()");
        return;
    }
    startOnMainActor([self = shared_from_this(), now]() -> QCoro::Task<void> {
        const std::shared_ptr<UpdateController> updates = self->m_neighbours.updates;
        if (co_await updates->checkForUpdatesAndInstallImmediately()) {
            AppGroupDefaults::shared()->setLastCheckedForAutoUpdateInstall(now);
            co_return;
        }
        appLogger(u"AppDelegate")
            .info("💾 %s > update check failed > checking for installable update", "autoInstallPendingUpdate()");
        updates->checkIfReadyToInstallAndRestart();
    });
}

void AppDelegate::setupLoginItems() {
    const ApplicationIdentities &identities = ApplicationIdentities::bundled();
    const std::shared_ptr<Workspace> workspace = Workspace::shared();
    const std::vector<RunningApplication> running = workspace->runningApplications();
    const auto runs = [&](const QString &bundleID) {
        return std::ranges::any_of(
            running, [&](const RunningApplication &application) { return application.bundleIdentifier() == bundleID; });
    };
    const bool launcherRunning = runs(identities.desktopLauncher);
    const bool classicEditorRunning = runs(identities.editorMenuBar);

    // The desktop starts the program at login through the launcher's entry; the program
    // itself honours "Open at login" when started that way.
    const LoginItems loginItems(QCoreApplication::applicationFilePath(), productName);
    if (const Result<void> enabled = loginItems.setEnabled(identities.desktopLauncher, true); !enabled)
        appLogger(u"AppDelegate")
            .error("❌ %{public}s > login item not written: %{public}s", "setupLoginItems()", enabled.error());
    if (launcherRunning)
        DistributedNotificationCenter::shared()->post(NotificationName::killLauncher(), appBundleIdentifier());
    if (classicEditorRunning) {
        appLogger(u"AppDelegate").info("%s > quit classic editor", "setupLoginItems()");
        // Asked again: the editor may have quit since.
        const std::vector<RunningApplication> now = workspace->runningApplications();
        const auto editor = std::ranges::find_if(now, [&](const RunningApplication &application) {
            return application.bundleIdentifier() == identities.editorMenuBar;
        });
        if (editor != now.end())
            workspace->terminate(*editor);
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::closed_classic_editor, TrackerContext::editor_migration,
                                               false, Tracker::EventType::user);
    }
}

void AppDelegate::connectOverlayAndPasteObservers() {
    const std::shared_ptr<SelectionMonitor> selection = SelectionMonitor::shared();
    selection->setFocusProvider(selectionFocusOf(m_neighbours.monitor));
    selection->start();

    const std::shared_ptr<ClipboardObserver> clipboard = ClipboardObserver::shared();
    clipboard->ownWriteProvider = [keys = std::weak_ptr(m_neighbours.keys)](qint64 changeCount) {
        const std::shared_ptr<KeyInputManager> alive = keys.lock();
        return alive && alive->ownPasteboardChangeCounts().contains(changeCount);
    };
    clipboard->titleSuppressionProvider = [input = std::weak_ptr(m_neighbours.input)] {
        const std::shared_ptr<UserEventMonitor> alive = input.lock();
        return alive && alive->isEventProcessingDisabled;
    };

    const std::shared_ptr<FocusedTextObserver> &focusedText = m_neighbours.focusedText;
    const std::weak_ptr<AXMonitor> monitor = m_neighbours.monitor;
    focusedText->focusProvider = [monitor](QObject *context,
                                           std::function<void(const std::optional<FocusedTextFocus> &)> receive) {
        const std::shared_ptr<AXMonitor> alive = monitor.lock();
        if (!alive)
            return QMetaObject::Connection();
        return alive->focus.subscribe(context,
                                      [receive = std::move(receive)](const std::optional<AXMonitor::Focus> &focus) {
                                          receive(FocusedTextFocus::from(focus));
                                      });
    };
    focusedText->textChangedProvider = [monitor](QObject *context, std::function<void()> receive) {
        const std::shared_ptr<AXMonitor> alive = monitor.lock();
        return alive ? connect(alive.get(), &AXMonitor::textChanged, context, std::move(receive))
                     : QMetaObject::Connection();
    };
    m_neighbours.pasteMonitor->start();

    m_neighbours.overlay->setup(productName, &focusedInputFrame, &aiCursorAnchor, &aiCursorContent);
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
            co_await experiments->fetchExperiments(std::nullopt, TNBase::PlatformType::macOS, false);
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
    const std::shared_ptr<UserEventMonitor> &monitor = m_neighbours.input;
    monitor->stop();
    monitor->start();
    co_return;
}

void AppDelegate::applicationOpen(const QList<QUrl> &urls) {
    if (urls.isEmpty()) {
        deepLinksLog().error("❌ appOpenURL > no valid URL");
        return;
    }
    const QUrl &url = urls.first();
    if (url.scheme() == QLatin1String(deepLinkScheme)) {
        deepLinksLog().info("appOpenURL > with deep link scheme");
        handleDeepLinkURL(url);
    } else if (url.isLocalFile()) {
        deepLinksLog().info("appOpenURL > file: %s", url.toString());
        m_neighbours.editor->handleOpenFileURL(url);
    } else {
        deepLinksLog().error("appOpenURL > scheme or file not supported: %{public}s", url.scheme());
    }
}

void AppDelegate::handleDeepLinkURL(const QUrl &url) {
    const DeepLinkRoute route = deepLinkRoute(url);
    if (route.kind == DeepLinkRoute::Kind::unsupportedScheme) {
        deepLinksLog().error("❌ handleDeepLinkURL > scheme not supported: %{public}s", route.scheme);
        return;
    }
    deepLinksLog().info("handleDeepLinkURL > host: %{public}spath: %{public}squery: %{sensitive,mask.hash}s",
                        route.host, route.path, deepLinksQueryDescription(url));
    // Any page or program can hand over a link: only the answer to a sign-in page this program
    // opened changes the account.
    if (route.kind == DeepLinkRoute::Kind::login && !LoginRequests::shared()->redeem(url)) {
        deepLinksLog().error("❌ handleDeepLinkURL > a login link the program did not ask for: ignored");
        return;
    }
    ActivationPolicy::shared()->activate(true);
    switch (route.kind) {
    case DeepLinkRoute::Kind::login:
        startOnMainActor([url, self = shared_from_this()]() -> QCoro::Task<void> {
            co_await deepLinksLogin(url, self->m_neighbours);
        });
        break;
    case DeepLinkRoute::Kind::settings:
        deepLinksShowSettings(m_neighbours.settings, route.tab);
        break;
    case DeepLinkRoute::Kind::editor:
        Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::share_extension);
        m_neighbours.editor->openEditor(route.text, false, std::nullopt);
        break;
    case DeepLinkRoute::Kind::unspecificHost:
    case DeepLinkRoute::Kind::unsupportedScheme:
        deepLinksLog().info("handleDeepLinkURL > unspecific host name: %{public}s > opening app", route.host);
        break;
    }
}

void AppDelegate::handleOpenInEditorServiceRequest(const QList<PasteboardItem> &items) {
    QStringList texts;
    for (const PasteboardItem &item : items) {
        for (const auto &[type, bytes] : item.dataByType) {
            if (type == u"text/plain" || type == u"text/plain;charset=utf-8") {
                texts.append(QString::fromUtf8(bytes));
                break;
            }
        }
    }
    if (texts.isEmpty())
        return;
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::service);
    m_neighbours.editor->openEditor(texts.first(), false, std::nullopt);
}

TerminationDelegate::Reply AppDelegate::applicationShouldTerminate() {
    if (isComputerShuttingDown || ActivationPolicy::shared()->activationPolicy() != ActivationPolicy::Policy::regular)
        return Reply::now;
    startOnMainActor([editor = m_neighbours.editor]() -> QCoro::Task<void> {
        editor->hideEditorWindow();
        const std::shared_ptr<ActivationPolicy> policy = ActivationPolicy::shared();
        if (policy->activationPolicy() != ActivationPolicy::Policy::accessory) {
            policy->setActivationPolicy(ActivationPolicy::Policy::accessory);
            policy->activate(true);
        }
        co_return;
    });
    return Reply::cancel;
}

void AppDelegate::applicationWillTerminate() {
    appLogger(u"AppDelegate")
        .info("👋 %{public}s %{public}s will terminate", productName, Bundle::main().versionString());
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::terminated_app, TrackerContext::lifecycle, false,
                                           Tracker::EventType::system);
    // A word added to the dictionary just before the quit may still be on its way to the service,
    // which keeps it for the account: it gets a moment to arrive.
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + sendsGrace;
    while (JavascriptRuntime::JSRuntime::sendsInFlight() > 0 && clock->now() < deadline) {
        QCoreApplication::processEvents();
        clock->blockFor(std::chrono::milliseconds(20));
    }
}

void AppDelegate::computerWillShutDown() {
    appLogger(u"AppDelegate").info("%s", "computerWillShutDown(_:)");
    isComputerShuttingDown = true;
}

}  // namespace Orthova

#include "moc_AppDelegate.cpp"
