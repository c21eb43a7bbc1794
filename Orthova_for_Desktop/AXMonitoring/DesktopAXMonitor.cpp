#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"

#include "AccessibilityExtensions/AXErrorNames.h"
#include "AccessibilityExtensions/AXFail.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/SupportsChecking.h"
#include "Orthova_for_Desktop/AXMonitoring/ApplicationText.h"
#include "Orthova_for_Desktop/AXMonitoring/FocusModel.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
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
using namespace AccessibilityExtensions;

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
// A host in front that let its focus read time out is asked again, ever less often.
constexpr auto stalledHostFirstRetry = 2s;
constexpr auto stalledHostLongestRetry = 16s;

QString nameOf(const RunningApplication &app, const QString &fallback) {
    return app.localizedName().value_or(fallback);
}

std::optional<uint32_t> qtFocusWindowNumber() {
    const QWindow *window = QGuiApplication::focusWindow();
    return window ? std::optional(uint32_t(window->winId())) : std::nullopt;
}

const char *const dispatchOperation =
    "receiveAXObserverNotification(observer:element:notificationName:allowedRetries:)";
const QStringList valueChangeApps = {QStringLiteral("com.apple.Notes"), QStringLiteral("com.tinyspeck.slackmacgap"),
                                     QStringLiteral("md.obsidian")};
// A window at most this wide or high is not dragged by the user.
constexpr double smallestDraggedWindow = 80;
constexpr int notificationRetries = 3;

// The element whose value and selection notifications matter: for some hosts an ancestor.
AXUIElement observedElement(const AXUIElement &element, const QString &bundleID) {
    std::optional<AXUIElement> observed;
    if (bundleID == u"notion.id")
        observed = AccessibilityExtensions::closestAncestor(element, QStringLiteral("AXWebArea"));
    else if (bundleID == u"com.apple.Notes")
        observed = AccessibilityExtensions::closestAncestor(element, QStringLiteral("AXTextArea"));
    return observed.value_or(element);
}

// The element whose size changes move the shown results: Pages' page layout.
AXUIElement sizeWatchElement(const AXUIElement &element, const QString &bundleID) {
    if (bundleID == u"com.apple.iWork.Pages" || bundleID == u"com.apple.Pages")
        return AccessibilityExtensions::closestAncestor(element, QStringLiteral("AXLayoutArea")).value_or(element);
    return element;
}

struct ResolvedApp {
    QString bundleID;
    RunningApplication app;
};

ResolvedApp resolvedOf(std::pair<QString, RunningApplication> app) {
    return {std::move(app.first), std::move(app.second)};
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
        m_askingStalledHost = false;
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
    m_askingStalledHost = false;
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

// AXMonitor's observers and the dispatch of their notifications.
AXObserverRef DesktopAXMonitor::axObserverFor(const QStringList &notifications, const AXUIElement &element,
                                              const std::optional<RunningApplication> &app) {
    if (!app || !axPermissions.value())
        return nullptr;
    const pid_t appPid = app->processIdentifier();
    const AXResult<AXObserverRef> created = AXBackend::shared()->createObserver(appPid, &observerCallback);
    if (created.error != AXError::success || !created.value) {
        desktopAXMonitorLog().error("❌ Create Observer failed: %@", AXFail::axError(valueAsString(created.error)));
        return nullptr;
    }
    if (const std::optional<pid_t> elementPid = pid(element); elementPid && *elementPid != appPid) {
        desktopAXMonitorLog().error(
            "⚠️ axObserverFor > element pid %d ≠ app pid %d on %{public}s — skipping observer setup",
            *elementPid, appPid, rolePathDescription(element));
        return nullptr;
    }
    for (const QString &name : notifications) {
        const AXError added = created.value->addNotification(element, name, this);
        if (added != AXError::success)
            desktopAXMonitorLog().error("❌ add %{public}s notification on %{public}sfailed: %{public}@", name,
                                        rolePathDescription(element), AXFail::axError(valueAsString(added)));
    }
    return created.value;
}

void DesktopAXMonitor::observerCallback(const AXObserverRef &observer, const AXUIElement &element,
                                        const QString &notification, void *context) {
    if (!context) {
        desktopAXMonitorLog().error("%s", "AXMonitor > addAXObserver > callback > self context not set");
        return;
    }
    // Observers call back in a turn of their own, never inside a request: dispatched at once.
    static_cast<DesktopAXMonitor *>(context)->receiveAXObserverNotification(observer, element, notification,
                                                                            notificationRetries);
}

void DesktopAXMonitor::triggerFocusChangeNotification() {
    const char *operation = "triggerFocusChangeNotification()";
    if (!m_appObserver) {
        desktopAXMonitorLog().error("%s > no axAppNotificationsObserver", operation);
        return;
    }
    const std::optional<AXUIElement> focused = focusedElement();
    if (!focused) {
        desktopAXMonitorLog().error("%s > no global focus element", operation);
        askAgainIfStalled();
        return;
    }
    receiveAXObserverNotification(m_appObserver, *focused, QStringLiteral("AXFocusedUIElementChanged"),
                                  notificationRetries);
}

void DesktopAXMonitor::askAgainIfStalled() {
    const std::optional<RunningApplication> front = m_neighbours.workspace->frontmostApplication();
    if (m_askingStalledHost || !front || !m_activation)
        return;
    const pid_t pid = front->processIdentifier();
    // A host left alone after a time-out is answered for without being asked.
    const std::shared_ptr<AXBackend> backend = AXBackend::shared();
    const auto stalled = [backend, pid] {
        return backend->copyAttributeValue(backend->createApplication(pid), QStringLiteral("AXFocusedUIElement"))
                   .error == AXError::cannotComplete;
    };
    if (pid <= 0 || !stalled())
        return;
    desktopAXMonitorLog().info("%s > %{public}s did not tell its focus in time > asking again from %lld s on",
                               "askAgainIfStalled()", nameOf(*front, QStringLiteral("unknown")),
                               static_cast<long long>(std::chrono::seconds(stalledHostFirstRetry).count()));
    m_askingStalledHost = true;
    startOnMainActor(
        [self = QPointer(this), front = *front, stalled, token = m_activation->token()]() -> QCoro::Task<void> {
            for (auto pause = std::chrono::milliseconds(stalledHostFirstRetry);;
                 pause = std::min<std::chrono::milliseconds>(pause * 2, stalledHostLongestRetry)) {
                co_await pauseFor(pause, token);
                // Another application in front, or the monitor gone: its own reads take over.
                if (!self || token.isCancelled())
                    co_return;
                const std::optional<Focus> current = self->focus.value();
                if (current && current->element) {
                    self->m_askingStalledHost = false;
                    co_return;
                }
                if (const std::optional<AXUIElement> focused = focusedElement()) {
                    self->m_askingStalledHost = false;
                    desktopAXMonitorLog().info("%s > %{public}s answers again", "askAgainIfStalled()",
                                               nameOf(front, QStringLiteral("unknown")));
                    self->handleFocusChange(self->m_appObserver, *focused, QStringLiteral("AXFocusedUIElementChanged"),
                                            notificationRetries);
                    co_return;
                }
                if (!stalled()) {
                    self->m_askingStalledHost = false;
                    co_return;
                }
            }
        });
}

void DesktopAXMonitor::receiveAXObserverNotification(const AXObserverRef &observer, const AXUIElement &element,
                                                     const QString &notificationName, int allowedRetries) {
    if (!nonActivatingPanelWindowIDs.isEmpty() && isInWindow(element, nonActivatingPanelWindowIDs)) {
        desktopAXMonitorLog().debug(
            "🚫 %s > early-exit: element belongs to non-activating panel [%{public}s] role=%{public}s",
            dispatchOperation, notificationName, role(element).value_or(QStringLiteral("?")));
        return;
    }
    const std::optional<uint32_t> keyWindow = ownKeyWindowNumber ? ownKeyWindowNumber() : std::nullopt;
    if (keyWindow && *keyWindow > 0 && nonActivatingPanelWindowIDs.contains(*keyWindow)) {
        desktopAXMonitorLog().debug("🚫 %s > early-exit: key window is non-activating panel [%{public}s]",
                                    dispatchOperation, notificationName);
        return;
    }
    if (notificationName == u"AXWindowMoved" || notificationName == u"AXWindowResized") {
        handleWindowDrag(element);
        return;
    }
    if (notificationName == u"AXFocusedWindowChanged" || notificationName == u"AXMainWindowChanged" ||
        notificationName == u"AXWindowMiniaturized") {
        desktopAXMonitorLog().debug("🔔 %s > 🪟 window focus did change", dispatchOperation);
        // The host needs a moment before its new focused element can be read.
        startOnMainActor([self = QPointer(this), observer, element, notificationName, allowedRetries,
                          token = m_lifetime.token()]() -> QCoro::Task<void> {
            co_await pauseFor(10ms, token);
            if (self && !token.isCancelled())
                self->handleFocusChange(observer, element, notificationName, allowedRetries);
        });
        return;
    }
    if (notificationName == u"AXFocusedUIElementChanged") {
        handleFocusChange(observer, element, notificationName, allowedRetries);
        return;
    }
    if (notificationName == u"AXResized" || notificationName == u"AXLayoutChanged") {
        Q_EMIT editorSizeChanged();
        return;
    }
    if (notificationName == u"AXValueChanged") {
        handleValueChange();
        return;
    }
    if (notificationName == u"AXSelectedTextChanged") {
        std::optional<TextRange> range = selectedTextRange(element);
        if (!range)
            range = selectedTextMarkerRangeAsRange(element);
        selectedRange.set(range);
        return;
    }
    desktopAXMonitorLog().debug("🔔 %s > 💡 unknown notification %s", dispatchOperation, rolePathDescription(element));
}

void DesktopAXMonitor::handleWindowDrag(const AXUIElement &element) {
    if (!hasRole(element, QStringLiteral("AXWindow")))
        return;
    const QRectF windowFrame = frame(element).value_or(QRectF());
    if (windowFrame.width() <= smallestDraggedWindow || windowFrame.height() <= smallestDraggedWindow)
        return;
    const std::optional<uint32_t> movedWindow = x11WindowId(element);
    const std::optional<Focus> current = focus.value();
    if (current && current->element) {
        // Only the focused element's own window counts, when its number can be read.
        const std::optional<uint32_t> focusWindow = x11WindowId(*current->element);
        if (focusWindow && movedWindow != focusWindow)
            return;
    }
    m_lastWindowDragTime = TaskClock::shared()->now();
    Q_EMIT windowMoved();
    if (const std::shared_ptr<UserEventMonitorDelegate> delegate = m_neighbours.input->delegate.lock())
        delegate->onWindowDragStart();
    // Every counted move checks for the end; only the check 0.4 s past the last move reports it.
    startOnMainActor([self = QPointer(this), token = m_lifetime.token()]() -> QCoro::Task<void> {
        co_await pauseFor(500ms, token);
        if (!self || TaskClock::shared()->now() - self->m_lastWindowDragTime <= 400ms)
            co_return;
        if (const std::shared_ptr<UserEventMonitorDelegate> delegate = self->m_neighbours.input->delegate.lock())
            delegate->onWindowDragEnd();
    });
}

void DesktopAXMonitor::handleFocusChange(const AXObserverRef &observer, const AXUIElement &element,
                                         const QString &notificationName, int allowedRetries) {
    const std::optional<AXUIElement> focused = focusedElement();
    if (!focused)
        askAgainIfStalled();
    const std::optional<Focus> current = focus.value();
    if (current ? focused == current->element && m_focusReadInTime : !focused)
        return;
    if (!current) {
        const std::optional<RunningApplication> frontmost = m_neighbours.workspace->frontmostApplication();
        if (!frontmost) {
            desktopAXMonitorLog().error("🔔 %s > No focus app and no frontmost app > Doing nothing.", dispatchOperation);
            return;
        }
        desktopAXMonitorLog().debug("🔔 %s > Setting focus app to %s", dispatchOperation,
                                    frontmost->localizedName().value_or(QStringLiteral("unknown")));
        updateFocus(focused, frontmost->bundleIdentifier().value_or(QString()), *frontmost);
        return;
    }
    const QString &bundleID = current->app.appInfo.bundleID;
    if (bundleID == u"com.microsoft.Word" && focused) {
        const QString focusedRole = role(*focused).value_or(QString());
        if (focusedRole == u"AXScrollArea" || focusedRole == u"AXSplitGroup") {
            desktopAXMonitorLog().info("🔔 %s > 🎯 Word focused on ScrollArea or SplitGroup", dispatchOperation);
            startWordRetry(QStringLiteral("  - focused ") + focusedRole, observer, element, notificationName,
                           allowedRetries);
        }
    } else if (bundleID == u"com.apple.mail" && focused && hasRole(*focused, QStringLiteral("AXGroup"))) {
        desktopAXMonitorLog().debug("🔔 %s > Mail changed focus to AXGroup", dispatchOperation);
        return;
    }
    updateFocus(focused, bundleID, current->app.runningApp);
}

void DesktopAXMonitor::startWordRetry(const QString &label, const AXObserverRef &observer, const AXUIElement &element,
                                      const QString &notificationName, int allowedRetries) {
    startOnMainActor([self = QPointer(this), label, observer, element, notificationName, allowedRetries,
                      token = m_lifetime.token()]() -> QCoro::Task<void> {
        const std::optional<AXUIElement> focused = focusedElement();
        if (!focused) {
            desktopAXMonitorLog().error("%{public}s > no global focus element", label);
            co_return;
        }
        const std::vector<AXUIElement> textAreas = elements(*focused, QStringLiteral("AXTextArea"), 0, 10);
        desktopAXMonitorLog().info("%{public}s > trying to access text areas, found %ld", label,
                                   qint64(textAreas.size()));
        if (allowedRetries <= 0) {
            desktopAXMonitorLog().error("%{public}s > could not get text areas > recursion limit reached", label);
            co_return;
        }
        desktopAXMonitorLog().info("%{public}s > retrying (%ld left)", label, allowedRetries);
        co_await pauseFor(500ms, token);
        if (self)
            self->receiveAXObserverNotification(observer, element, notificationName, allowedRetries - 1);
    });
}

void DesktopAXMonitor::handleValueChange() {
    const std::optional<Focus> current = focus.value();
    if (!current || !valueChangeApps.contains(current->app.appInfo.bundleID)) {
        Q_EMIT textChanged();
        return;
    }
    // These hosts also notify when nothing changed; only a new text makes a recheck.
    const std::optional<QString> text = current->element ? std::optional(stringValue(*current->element)) : std::nullopt;
    if (text == m_lastFocusElementValue)
        return;
    m_lastFocusElementValue = text;
    Q_EMIT textChanged();
}

// AXMonitor's focus update, its reset, and the refreshes after a click or a drag.
std::pair<QString, RunningApplication> DesktopAXMonitor::frontmostOrEmpty() const {
    const std::optional<RunningApplication> frontmost = m_neighbours.workspace->frontmostApplication();
    const RunningApplication app = frontmost.value_or(RunningApplication::empty());
    return {app.bundleIdentifier().value_or(QString()), app};
}

bool DesktopAXMonitor::follows(const RunningApplication &app) const {
    const pid_t pid = app.processIdentifier();
    return pid <= 0 || m_neighbours.followed->follows(pid);
}

void DesktopAXMonitor::publishUnfollowedFocus(const QString &bundleID, const RunningApplication &app) {
    m_focusObserver.reset();
    m_boundaryMonitor.stop();
    focus.set(makeFocus(std::nullopt, false, ActiveApp{AppInfo{bundleID}, app}));
}

void DesktopAXMonitor::updateFocus(const std::optional<AXUIElement> &element, const std::optional<QString> &bundleID,
                                   const std::optional<RunningApplication> &app) {
    ResolvedApp resolved = resolvedOf(frontmostOrEmpty());
    if (bundleID)
        resolved = {*bundleID, app.value_or(resolved.app)};
    // Where the application's text lies is not known: its focus has no element to check or place.
    if (element && !follows(resolved.app)) {
        publishUnfollowedFocus(resolved.bundleID, resolved.app);
        return;
    }
    m_focusObserver.reset();
    if (!element) {
        m_boundaryMonitor.stop();
    } else {
        // The rules follow the application the element belongs to, not the one of the focus
        // being replaced: otherwise the first focus after a switch would be observed wrongly.
        m_focusObserver =
            axObserverFor(elementNotifications(), observedElement(*element, resolved.bundleID), resolved.app);
        m_boundaryMonitor.start(sizeWatchElement(*element, resolved.bundleID), 1s,
                                [this](double, double) { focusedElementSizeDidChange(); });
    }
    const bool checkable = ContentParser::supportsChecking(element, resolved.bundleID);
    m_focusReadInTime =
        checkable || !element ||
        AXBackend::shared()->copyAttributeValue(*element, QStringLiteral("AXRole")).error != AXError::cannotComplete;
    focus.set(makeFocus(element, checkable, ActiveApp{AppInfo{resolved.bundleID}, resolved.app}));
}

void DesktopAXMonitor::resetFocusElement() {
    const std::optional<Focus> current = focus.value();
    const ResolvedApp resolved =
        current ? ResolvedApp{current->app.appInfo.bundleID, current->app.runningApp} : resolvedOf(frontmostOrEmpty());
    m_focusObserver.reset();
    m_boundaryMonitor.stop();
    const bool checkable = ContentParser::supportsChecking(std::nullopt, resolved.bundleID);
    focus.set(makeFocus(std::nullopt, checkable, ActiveApp{AppInfo{resolved.bundleID}, resolved.app}));
}

void DesktopAXMonitor::focusedElementSizeDidChange() {
    if (const std::shared_ptr<UserEventMonitorDelegate> delegate = m_neighbours.input->delegate.lock())
        startOnMainActor([delegate] { return delegate->onEditorResize(); });
    Q_EMIT editorSizeChanged();
}

void DesktopAXMonitor::handleClick() {
    const std::optional<Focus> current = focus.value();
    if (!current || !current->element) {
        appLogger(u"AXMonitor").error("%s > no focus app or element", "handleClick()");
        return;
    }
    const QString &bundleID = current->app.appInfo.bundleID;
    // These hosts send no value notification for some edits.
    if (bundleID == u"net.whatsapp.WhatsApp" || bundleID == u"com.tinyspeck.slackmacgap") {
        Q_EMIT textChanged();
        return;
    }
    rereadNotesSelection();
}

void DesktopAXMonitor::handleDragEnd() {
    const std::optional<Focus> current = focus.value();
    if (!current || !current->element) {
        appLogger(u"AXMonitor").error("%s > no focus app or element", "handleDragEnd()");
        return;
    }
    rereadNotesSelection();
}

void DesktopAXMonitor::rereadNotesSelection() {
    const std::optional<Focus> current = focus.value();
    if (current && current->element && current->app.appInfo.bundleID == u"com.apple.Notes" && m_focusObserver)
        receiveAXObserverNotification(m_focusObserver, *current->element, QStringLiteral("AXSelectedTextChanged"), 3);
}

}  // namespace Orthova

#include "moc_DesktopAXMonitor.cpp"
