// AXMonitor's observers and the dispatch of their notifications.
#include "Orthova_for_Desktop/Accessibility/DesktopAXMonitor.h"

#include "AccessibilityExtensions/AXErrorNames.h"
#include "AccessibilityExtensions/AXFail.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/Services/UserEventMonitor.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Workspace/Workspace.h"

#include <QPointer>

namespace Orthova {

using namespace Platform;
using namespace AccessibilityExtensions;
using namespace std::chrono_literals;

namespace {
const Logger &desktopAXMonitorDispatchLog() { return appLogger(u"AXMonitor"); }

const char *const dispatchOperation =
    "receiveAXObserverNotification(observer:element:notificationName:allowedRetries:)";
const QStringList valueChangeApps = {QStringLiteral("com.apple.Notes"), QStringLiteral("com.tinyspeck.slackmacgap"),
                                     QStringLiteral("md.obsidian")};
// A window at most this wide or high is not dragged by the user.
constexpr double smallestDraggedWindow = 80;
constexpr int notificationRetries = 3;
}  // namespace

AXObserverRef DesktopAXMonitor::axObserverFor(const QStringList &notifications, const AXUIElement &element,
                                              const std::optional<RunningApplication> &app) {
    if (!app || !axPermissions.value())
        return nullptr;
    const pid_t appPid = app->processIdentifier();
    const AXResult<AXObserverRef> created = AXBackend::shared()->createObserver(appPid, &observerCallback);
    if (created.error != AXError::success || !created.value) {
        desktopAXMonitorDispatchLog().error("❌ Create Observer failed: %@",
                                            AXFail::axError(valueAsString(created.error)));
        return nullptr;
    }
    if (const std::optional<pid_t> elementPid = pid(element); elementPid && *elementPid != appPid) {
        desktopAXMonitorDispatchLog().error(
            "⚠️ axObserverFor > element pid %d ≠ app pid %d on %{public}s — skipping observer setup",
            *elementPid, appPid, rolePathDescription(element));
        return nullptr;
    }
    for (const QString &name : notifications) {
        const AXError added = created.value->addNotification(element, name, this);
        if (added != AXError::success)
            desktopAXMonitorDispatchLog().error("❌ add %{public}s notification on %{public}sfailed: %{public}@", name,
                                                rolePathDescription(element), AXFail::axError(valueAsString(added)));
    }
    return created.value;
}

void DesktopAXMonitor::observerCallback(const AXObserverRef &observer, const AXUIElement &element,
                                        const QString &notification, void *context) {
    if (!context) {
        desktopAXMonitorDispatchLog().error("%s", "AXMonitor > addAXObserver > callback > self context not set");
        return;
    }
    // Observers call back in a turn of their own, never inside a request: dispatched at once.
    static_cast<DesktopAXMonitor *>(context)->receiveAXObserverNotification(observer, element, notification,
                                                                            notificationRetries);
}

void DesktopAXMonitor::triggerFocusChangeNotification() {
    const char *operation = "triggerFocusChangeNotification()";
    if (!m_appObserver) {
        desktopAXMonitorDispatchLog().error("%s > no axAppNotificationsObserver", operation);
        return;
    }
    const std::optional<AXUIElement> focused = focusedElement();
    if (!focused) {
        desktopAXMonitorDispatchLog().error("%s > no global focus element", operation);
        return;
    }
    receiveAXObserverNotification(m_appObserver, *focused, QStringLiteral("AXFocusedUIElementChanged"),
                                  notificationRetries);
}

void DesktopAXMonitor::receiveAXObserverNotification(const AXObserverRef &observer, const AXUIElement &element,
                                                     const QString &notificationName, int allowedRetries) {
    if (!nonActivatingPanelWindowIDs.isEmpty() && isInWindow(element, nonActivatingPanelWindowIDs)) {
        desktopAXMonitorDispatchLog().debug(
            "🚫 %s > early-exit: element belongs to non-activating panel [%{public}s] role=%{public}s",
            dispatchOperation, notificationName, role(element).value_or(QStringLiteral("?")));
        return;
    }
    const std::optional<uint32_t> keyWindow = ownKeyWindowNumber ? ownKeyWindowNumber() : std::nullopt;
    if (keyWindow && *keyWindow > 0 && nonActivatingPanelWindowIDs.contains(*keyWindow)) {
        desktopAXMonitorDispatchLog().debug("🚫 %s > early-exit: key window is non-activating panel [%{public}s]",
                                            dispatchOperation, notificationName);
        return;
    }
    if (notificationName == u"AXWindowMoved" || notificationName == u"AXWindowResized") {
        handleWindowDrag(element);
        return;
    }
    if (notificationName == u"AXFocusedWindowChanged" || notificationName == u"AXMainWindowChanged" ||
        notificationName == u"AXWindowMiniaturized") {
        desktopAXMonitorDispatchLog().debug("🔔 %s > 🪟 window focus did change", dispatchOperation);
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
    desktopAXMonitorDispatchLog().debug("🔔 %s > 💡 unknown notification %s", dispatchOperation,
                                        rolePathDescription(element));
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
    const std::optional<Focus> current = focus.value();
    if (current ? focused == current->element : !focused)
        return;
    if (!current) {
        const std::optional<RunningApplication> frontmost = m_neighbours.workspace->frontmostApplication();
        if (!frontmost) {
            desktopAXMonitorDispatchLog().error("🔔 %s > No focus app and no frontmost app > Doing nothing.",
                                                dispatchOperation);
            return;
        }
        desktopAXMonitorDispatchLog().debug("🔔 %s > Setting focus app to %s", dispatchOperation,
                                            frontmost->localizedName().value_or(QStringLiteral("unknown")));
        updateFocus(focused, frontmost->bundleIdentifier().value_or(QString()), *frontmost);
        return;
    }
    const QString &bundleID = current->app.appInfo.bundleID;
    if (bundleID == u"com.microsoft.Word" && focused) {
        const QString focusedRole = role(*focused).value_or(QString());
        if (focusedRole == u"AXScrollArea" || focusedRole == u"AXSplitGroup") {
            desktopAXMonitorDispatchLog().info("🔔 %s > 🎯 Word focused on ScrollArea or SplitGroup", dispatchOperation);
            startWordRetry(QStringLiteral("  - focused ") + focusedRole, observer, element, notificationName,
                           allowedRetries);
        }
    } else if (bundleID == u"com.apple.mail" && focused && hasRole(*focused, QStringLiteral("AXGroup"))) {
        desktopAXMonitorDispatchLog().debug("🔔 %s > Mail changed focus to AXGroup", dispatchOperation);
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
            desktopAXMonitorDispatchLog().error("%{public}s > no global focus element", label);
            co_return;
        }
        const std::vector<AXUIElement> textAreas = elements(*focused, QStringLiteral("AXTextArea"), 0, 10);
        desktopAXMonitorDispatchLog().info("%{public}s > trying to access text areas, found %ld", label,
                                           qint64(textAreas.size()));
        if (allowedRetries <= 0) {
            desktopAXMonitorDispatchLog().error("%{public}s > could not get text areas > recursion limit reached",
                                                label);
            co_return;
        }
        desktopAXMonitorDispatchLog().info("%{public}s > retrying (%ld left)", label, allowedRetries);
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

}  // namespace Orthova
