#include "Orthova_for_Desktop/Accessibility/DesktopAXMonitor.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/Accessibility/ApplicationText.h"
#include "Orthova_for_Desktop/Accessibility/FocusModel.h"
#include "Orthova_for_Desktop/Services/Tracker.h"
#include "Orthova_for_Desktop/Services/UserEventMonitor.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/AXNotifications.h"
#include "Platform/Accessibility/FollowedApplications.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Workspace/ProcessLibraries.h"
#include "Platform/Workspace/Workspace.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const Logger &desktopAXMonitorLog() { return appLogger(u"AXMonitor"); }

const QString systemPreferences = QStringLiteral("com.apple.systempreferences");
const QStringList manualAccessibilityApps = {
    QStringLiteral("com.microsoft.Word"),  QStringLiteral("com.tinyspeck.slackmacgap"),
    QStringLiteral("com.microsoft.teams"), QStringLiteral("com.microsoft.teams2"),
    QStringLiteral("md.obsidian"),         QStringLiteral("org.whispersystems.signal-desktop"),
    QStringLiteral("notion.id"),
};
const QStringList enhancedInterfaceApps = {QStringLiteral("com.apple.iWork.Pages"), QStringLiteral("com.apple.Pages"),
                                           QStringLiteral("com.microsoft.teams2")};
// A program that lets requests time out while it starts is asked again this often.
constexpr auto startingProgramRetryInterval = 2s;
constexpr int startingProgramRetries = 5;

QString nameOf(const RunningApplication &app, const QString &fallback) {
    return app.localizedName().value_or(fallback);
}

std::optional<uint32_t> qtFocusWindowNumber() {
    const QWindow *window = QGuiApplication::focusWindow();
    return window ? std::optional(uint32_t(window->winId())) : std::nullopt;
}
}  // namespace

DesktopAXMonitor::Neighbours DesktopAXMonitor::Neighbours::installed() {
    return {.workspace = Workspace::shared(),
            .input = UserEventMonitor::shared(),
            .tracker = Tracker::shared(),
            .followed = FollowedApplications::shared()};
}

DesktopAXMonitor::DesktopAXMonitor(Neighbours neighbours)
    : ownKeyWindowNumber(qtFocusWindowNumber), m_neighbours(std::move(neighbours)) {}

DesktopAXMonitor::~DesktopAXMonitor() {
    stopMonitoringAXPermissions();
    if (m_activation)
        m_activation->cancel();
    m_lifetime.cancel();
}

void DesktopAXMonitor::start() {
    startOnMainActor([self = QPointer(this), token = m_lifetime.token()]() -> QCoro::Task<void> {
        co_await pauseFor(100ms, token);
        if (self)
            self->followWorkspace();
    });
    followUserEvents();
    NotificationCenter &notices = NotificationCenter::defaultCenter();
    notices.observe(axApplicationJoinedNotice(), this, [this](const QVariantMap &info) {
        applicationJoined(pid_t(info.value(QStringLiteral("pid")).toInt()));
    });
    notices.observe(axApplicationLeftNotice(), this, [this](const QVariantMap &info) {
        applicationLeft(pid_t(info.value(QStringLiteral("pid")).toInt()));
    });
}

void DesktopAXMonitor::followWorkspace() {
    Workspace *const workspace = m_neighbours.workspace.get();
    if (const std::optional<RunningApplication> frontmost = workspace->frontmostApplication())
        updateActiveApp(*frontmost, 0);
    // The same application notified twice in a row is followed once.
    connect(workspace, &Workspace::didActivateApplication, this,
            [this](const std::optional<RunningApplication> &application) {
                const bool repeated = m_lastActivation && *m_lastActivation == application;
                m_lastActivation = application;
                if (!repeated)
                    activeAppDidChange(application);
            });
}

void DesktopAXMonitor::followUserEvents() {
    UserEventMonitor *const input = m_neighbours.input.get();
    connect(input, &UserEventMonitor::commandShortcutEvents, this, [this] { handleUserEvent(); });
    connect(input, &UserEventMonitor::clickEvents, this, [this] { handleUserEvent(); });
}

void DesktopAXMonitor::activeAppDidChange(const std::optional<RunningApplication> &app) {
    const char *operation = "activeAppDidChange(_:)";
    if (!app) {
        desktopAXMonitorLog().error("%s > to nil", operation);
        return;
    }
    desktopAXMonitorLog().info("%s > to %{public}s", operation, nameOf(*app, QStringLiteral("unknown")));
    updateActiveApp(*app, 0);
    const std::optional<RunningApplication> frontmost = m_neighbours.workspace->frontmostApplication();
    // A stale notice: the application really in front wins.
    if (frontmost && !(*frontmost == *app)) {
        desktopAXMonitorLog().info("%s > delayed to %{public}s", operation, nameOf(*app, QStringLiteral("unknown")));
        updateActiveApp(*frontmost, 0);
    }
}

void DesktopAXMonitor::updateActiveApp(const RunningApplication &app, int retryCount) {
    const char *operation = "updateActiveApp(_:retryCount:)";
    // A retry of the application before would take over this one's focus.
    if (retryCount == 0 || !m_activation) {
        if (m_activation)
            m_activation->cancel();
        m_activation.emplace();
    }
    const CancellationToken token = m_activation->token();
    if (!app.isFinishedLaunching()) {
        desktopAXMonitorLog().debug("%s > %s not launched yet", operation, nameOf(app, QString()));
        if (retryCount >= 3) {
            desktopAXMonitorLog().info("%s > %s not launched after %ld > aborting", operation, nameOf(app, QString()),
                                       retryCount);
            return;
        }
        const auto delay = std::chrono::nanoseconds(int64_t((1 << (retryCount + 1)) * 0.5 * 1e9));
        startOnMainActor([self = QPointer(this), token, app, retryCount, delay]() -> QCoro::Task<void> {
            co_await pauseFor(delay, token);
            if (self && !token.isCancelled())
                self->updateActiveApp(app, retryCount + 1);
        });
        return;
    }

    checkAxPermissions();
    const QString bundleID = app.bundleIdentifier().value_or(QString());
    if ((app.bundleIdentifier() && bundleID == appBundleIdentifier()) || bundleID == systemPreferences) {
        isIgnoredAppFocused.set(true);
        desktopAXMonitorLog().debug("%s > is self or System Preferences > ignore focus & monitor AX permissions",
                                    operation);
        startMonitoringAXPermissions();
        return;
    }
    stopMonitoringAXPermissions();
    isIgnoredAppFocused.set(false);
    if (!follows(app)) {
        desktopAXMonitorLog().info(
            "%s > %{public}s cannot be placed on the screen (a native Wayland application) > "
            "not followed",
            operation, nameOf(app, QStringLiteral("unknown")));
        m_appObserver.reset();
        publishUnfollowedFocus(bundleID, app);
        return;
    }
    updateFocus(AccessibilityExtensions::focusedElement(), bundleID, app);

    const std::shared_ptr<AXBackend> backend = AXBackend::shared();
    // Hosts that build their accessibility tree only when asked; the answers do not matter.
    if (manualAccessibilityApps.contains(bundleID))
        backend->setAttributeValue(backend->createApplication(app.processIdentifier()),
                                   QStringLiteral("AXManualAccessibility"), true);
    if (enhancedInterfaceApps.contains(bundleID))
        AccessibilityExtensions::setEnhancedUserInterface(backend->createApplication(app.processIdentifier()), true);

    if (AppInfo::neverEnabled().contains(AppInfo{bundleID})) {
        m_appObserver.reset();
        m_focusObserver.reset();
        return;
    }
    m_appObserver.reset();
    startOnMainActor([self = QPointer(this), app, token]() -> QCoro::Task<void> {
        if (self)
            co_await self->observeApplication(app, token);
    });
}

QCoro::Task<void> DesktopAXMonitor::observeApplication(RunningApplication app, CancellationToken token) {
    const QPointer self(this);
    const pid_t appPid = app.processIdentifier();
    const auto answersInTime = [appPid](const QString &attribute) {
        const std::shared_ptr<AXBackend> backend = AXBackend::shared();
        return backend->copyAttributeValue(backend->createApplication(appPid), attribute).error !=
               AXError::cannotComplete;
    };
    const auto goOn = [&] { return self && !token.isCancelled(); };
    // A program busy starting (an office suite) lets its first requests time out.
    for (int attempt = 0;; ++attempt) {
        m_appObserver = axObserverFor(applicationNotifications(), AXBackend::shared()->createApplication(appPid), app);
        if (attempt >= startingProgramRetries || answersInTime(QStringLiteral("AXRole")))
            break;
        desktopAXMonitorLog().info("%s > %{public}s did not answer in time > asking again in 2 s",
                                   "observeApplication(_:)", nameOf(app, QStringLiteral("unknown")));
        m_appObserver.reset();
        co_await pauseFor(startingProgramRetryInterval, token);
        if (!goOn())
            co_return;
    }
    if (!showsItsText(app))
        logShowsNoText(app);
    // The focus is read again once the host has settled.
    co_await pauseFor(500ms, token);
    for (int attempt = 0; goOn(); ++attempt) {
        triggerFocusChangeNotification();
        if (attempt >= startingProgramRetries || answersInTime(QStringLiteral("AXFocusedUIElement")))
            co_return;
        co_await pauseFor(startingProgramRetryInterval, token);
    }
}

void DesktopAXMonitor::logShowsNoText(const RunningApplication &app) {
    // Qt 5's bridge never joins the bus when it misses the bus's address as it starts.
    const bool qt5 = processMapsLibrary(app.processIdentifier(), "libQt5Gui.so.5");
    desktopAXMonitorLog().info(
        "🙈 %s > %{public}s does not show its text: it is not on the accessibility bus%{public}s",
        "observeApplication(_:)", nameOf(app, QStringLiteral("unknown")),
        qt5 ? " (a Qt 5 program joins only if the bus's address was on the X root window when it started: "
              "start it again)"
            : "");
}

void DesktopAXMonitor::applicationJoined(pid_t pid) {
    const std::optional<RunningApplication> frontmost = m_neighbours.workspace->frontmostApplication();
    if (!frontmost || frontmost->processIdentifier() != pid)
        return;
    desktopAXMonitorLog().info("%s > %{public}s joined the accessibility bus", "applicationJoined(_:)",
                               nameOf(*frontmost, QStringLiteral("unknown")));
    updateActiveApp(*frontmost, 0);
}

void DesktopAXMonitor::applicationLeft(pid_t pid) {
    const std::optional<Focus> current = focus.value();
    if (!current || current->app.runningApp.processIdentifier() != pid)
        return;
    desktopAXMonitorLog().info("%s > %{public}s left the accessibility bus > clearing focus", "applicationLeft(_:)",
                               current->app.appInfo.bundleID);
    if (m_activation)
        m_activation->cancel();
    m_appObserver.reset();
    clearFocus();
    const std::optional<RunningApplication> frontmost = m_neighbours.workspace->frontmostApplication();
    if (frontmost && frontmost->processIdentifier() != pid)
        updateActiveApp(*frontmost, 0);
}

void DesktopAXMonitor::checkAxPermissions() {
    const bool old = axPermissions.value();
    const bool now = AXBackend::shared()->isProcessTrusted();
    if (old == now)
        return;
    desktopAXMonitorLog().info("%s > Permissions have been changedfrom %{bool,public}d to %{bool,public}d",
                               "checkAxPermissions()", old, now);
    axPermissions.set(AXBackend::shared()->isProcessTrusted());
    if (const std::shared_ptr<PermissionDelegate> delegate = permissionDelegate.lock())
        startOnMainActor([delegate] { return delegate->restartUserEventMonitor(); });
    NotificationCenter::defaultCenter().post(NotificationName::accessibilityPermissionsChanged());
    m_neighbours.tracker->trackAmplitudeEvent(
        axPermissions.value() ? TrackerEvent::granted_permission : TrackerEvent::revoked_permission,
        TrackerContext::lifecycle, false, Tracker::EventType::user);
}

void DesktopAXMonitor::startMonitoringAXPermissions() {
    if (m_permissionTimer)
        return;
    desktopAXMonitorLog().debug("%s", "startMonitoringAXPermissions()");
    m_permissionClock = TaskClock::shared();
    schedulePermissionTick();
}

void DesktopAXMonitor::schedulePermissionTick() {
    m_permissionTimer = m_permissionClock->schedule(1s, this, [this] {
        schedulePermissionTick();
        checkAxPermissions();
    });
}

void DesktopAXMonitor::stopMonitoringAXPermissions() {
    if (!m_permissionTimer)
        return;
    desktopAXMonitorLog().debug("%s", "stopMonitoringAXPermissions()");
    m_permissionClock->cancel(*m_permissionTimer);
    m_permissionTimer.reset();
}

void DesktopAXMonitor::handleUserEvent() {
    const std::optional<Focus> current = focus.value();
    if (!current)
        return;
    const QString &bundleID = current->app.appInfo.bundleID;
    if (AppInfo::neverEnabled().contains(current->app.appInfo) || bundleID == u"ru.keepcoder.Telegram")
        return;
    startOnMainActor([self = QPointer(this), token = m_lifetime.token()]() -> QCoro::Task<void> {
        co_await pauseFor(500ms, token);
        if (self)
            self->ensureActiveAppHasVisibleWindowOnUserEvent();
    });
}

void DesktopAXMonitor::ensureActiveAppHasVisibleWindowOnUserEvent() {
    const std::optional<Focus> current = focus.value();
    // The click may have given the activation to the program's own card or overlay (a Wayland
    // compositor does): the application keeps its window then, only not the focus.
    const bool activationMayBeOurs =
        QGuiApplication::focusWindow() || !Configuration::shared()->waylandDisplay().isEmpty();
    if (!current || !current->element ||
        isVisible(current->app, current->element,
                  activationMayBeOurs ? FocusedWindowCheck::skipped : FocusedWindowCheck::required))
        return;
    desktopAXMonitorLog().info("%s > App %{public}s has no window > clearing focus",
                               "ensureActiveAppHasVisibleWindowOnUserEvent()", current->app.appInfo.bundleID);
    clearFocus();
    startOnMainActor([self = QPointer(this)]() -> QCoro::Task<void> {
        if (self)
            co_await self->updateActiveAppWhenFocusAvailable();
    });
}

void DesktopAXMonitor::clearFocus() {
    m_focusObserver.reset();
    m_boundaryMonitor.stop();
    focus.set(std::nullopt);
    m_lastFocusElementValue.reset();
}

QCoro::Task<void> DesktopAXMonitor::updateActiveAppWhenFocusAvailable() {
    const QPointer self(this);
    const CancellationToken token = m_lifetime.token();
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (AccessibilityExtensions::focusedElement())
            break;
        co_await pauseFor(50ms, token);
        if (!self)
            co_return;
    }
    if (const std::optional<RunningApplication> frontmost = m_neighbours.workspace->frontmostApplication())
        updateActiveApp(*frontmost, 0);
}

}  // namespace Orthova

#include "moc_DesktopAXMonitor.cpp"
