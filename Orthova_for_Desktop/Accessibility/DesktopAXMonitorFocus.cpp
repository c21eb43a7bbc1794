// AXMonitor's focus update, its reset, and the refreshes after a click or a drag.
#include "Orthova_for_Desktop/Accessibility/DesktopAXMonitor.h"

#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/SupportsChecking.h"
#include "Orthova_for_Desktop/Accessibility/FocusModel.h"
#include "Orthova_for_Desktop/Services/UserEventMonitor.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXNotifications.h"
#include "Platform/Accessibility/FollowedApplications.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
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
