#include "Orthova_for_Desktop/AXMonitoring/DesktopUserEventHandler.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/SupportsChecking.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/AICursor.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/MenuBarHintController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Workspace/Workspace.h"

#include <QPointer>

namespace Orthova {

using namespace Platform;
using AccessibilityExtensions::focusedElement;

namespace {
const Logger &desktopUserEventHandlerLog() { return appLogger(u"UserEventHandler"); }

const char *const clickOperation = "onClick(event:screen:)";
const QString slack = QStringLiteral("com.tinyspeck.slackmacgap");

bool isEligible(const AXMonitor::Focus &focus) { return focus.supportsChecking && !focus.hasActivePlugin; }
bool isExcluded(const QString &bundleID) { return AppInfo::neverEnabled().contains(AppInfo{bundleID}); }
bool isEnabled(const QString &bundleID) {
    return AppGroupDefaults::shared()->enabledAppList().contains(AppInfo{bundleID});
}
void hideCard() { ProposalCardController::shared()->hideCard(false); }
}  // namespace

DesktopUserEventHandler::DesktopUserEventHandler(Neighbours neighbours)
    : m_monitor(std::move(neighbours.monitor)),
      m_checker(std::move(neighbours.checker)),
      m_tasks(std::move(neighbours.tasks)) {}

bool DesktopUserEventHandler::checkingIsEnabled() const { return m_checker->isCheckingEnabled(); }

void DesktopUserEventHandler::recomputePositions(const std::optional<QString> &bundleID) const {
    startOnMainActor([tasks = m_tasks, bundleID] { return tasks->recalculateProposalPositions(bundleID); });
}

void DesktopUserEventHandler::recheck(const QString &bundleID) const {
    startOnMainActor([tasks = m_tasks, bundleID] { return tasks->checkText(bundleID, true); });
}

void DesktopUserEventHandler::forceFocusUpdate() const {
    startOnMainActor([monitor = m_monitor] { return monitor->updateActiveAppWhenFocusAvailable(); });
}

void DesktopUserEventHandler::start() {
    // Another field of the same application changes nothing here.
    m_monitor->focus.subscribe(
        this,
        [this](const std::optional<AXMonitor::Focus> &focus) {
            const std::optional<AXMonitor::ActiveApp> app = focus ? std::optional(focus->app) : std::nullopt;
            if (m_lastApp && *m_lastApp == app)
                return;
            m_lastApp = app;
            activeAppChanged(app);
        },
        Delivery::Queued);
    m_monitor->axPermissions.subscribe(
        this,
        [](bool granted) {
            if (!granted)
                hideCard();
        },
        Delivery::Queued);
}

void DesktopUserEventHandler::activeAppChanged(const std::optional<AXMonitor::ActiveApp> &app) {
    if (!app) {
        hideCard();
        return;
    }
    const QString &bundleID = app->appInfo.bundleID;
    const bool isHost =
        bundleID != appBundleIdentifier() && bundleID != u"com.apple.systempreferences" && !isExcluded(bundleID);
    if (isHost && m_checker->checkingPauseState.value().value == CheckingPauseState::Case::notPaused) {
        if (!isEnabled(bundleID))
            MenuBarHintController::shared()->showHintIfNeeded(bundleID);
    } else if (AppGroupDefaults::shared()->onboardingCompleted() &&
               (bundleID == u"com.google.Chrome" || bundleID == u"com.apple.Safari" ||
                bundleID == u"org.mozilla.firefox")) {
        startOnMainActor([bundleID]() -> QCoro::Task<void> {
            const std::shared_ptr<BrowserExtensionDetector> detector = BrowserExtensionDetector::shared();
            if (!co_await detector->isExtensionInstalled(bundleID))
                MenuBarHintController::shared()->showHintIfNeeded(bundleID);
        });
    }
    hideCard();
}

void DesktopUserEventHandler::onClick(const GlobalEvent &event, QScreen *screen) {
    const std::optional<RunningApplication> frontmost = Workspace::shared()->frontmostApplication();
    const std::optional<QString> host = frontmost ? frontmost->bundleIdentifier() : std::nullopt;
    if (host == appBundleIdentifier())
        return;
    const std::shared_ptr<AICursor> cursor = AICursor::shared();
    const std::optional<AICursorProviderKind> content = cursor->activeProviderKind();
    desktopUserEventHandlerLog().info("🔔 click host=%{public}s presentable=%{bool,public}d content=%{public}s",
                                      host.value_or(QStringLiteral("none")),
                                      cursor->isOfferShowing() && cursor->isActiveProviderPresentable(),
                                      content ? content->rawValue() : QStringLiteral("none"));
    if (!screen) {
        desktopUserEventHandlerLog().error("🔔 %s > no screen (something is very wrong!)", clickOperation);
        return;
    }
    Q_EMIT onClickEvent(event, screen);

    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    const QString bundleID = focus ? focus->app.appInfo.bundleID : QString();
    if (focus && (!isEnabled(bundleID) || isExcluded(bundleID)))
        return;
    if (!focusedElement()) {
        desktopUserEventHandlerLog().info("🔔 %s > lost focus > force updating app", clickOperation);
        forceFocusUpdate();
        return;
    }
    const bool canCheck = checkingIsEnabled();
    const std::optional<AXMonitor::Focus> current = m_monitor->focus.value();
    const std::optional<bool> eligible = current ? std::optional(isEligible(*current)) : std::nullopt;
    if (focus && eligible == true && canCheck) {
        if (bundleID == u"com.apple.Notes" && notesCellChanged()) {
            m_monitor->triggerFocusChangeNotification();
            return;
        }
        // Pages repositions by itself after a click.
        if (bundleID == u"com.apple.iWork.Pages" || bundleID == u"com.apple.Pages")
            return;
        recomputePositions(bundleID);
        return;
    }
    desktopUserEventHandlerLog().info(
        "🔔 %s > no valid focus\n    active app: %{public}s\n    checker can check: %{bool}d\n    focus can "
        "check: %{bool}d",
        clickOperation, focus ? bundleID : QStringLiteral("nil"), canCheck, eligible.value_or(false));
}

void DesktopUserEventHandler::handleClickSideEffects(const AXMonitor::ActiveApp &app) {
    const char *operation = "handleClickSideEffects(in:)";
    const QString &bundleID = app.appInfo.bundleID;
    m_monitor->handleClick();
    const std::shared_ptr<Checker> &checker = m_checker;
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    if (checker->outcome().value().parsedTree.allTextParts().isEmpty() &&
        checker->status.value().value == Checker::Status::Case::blocked && focus && isEligible(*focus) &&
        checkingIsEnabled()) {
        desktopUserEventHandlerLog().info("🔔 %s > rechecking on click because no results", operation);
        recheck(bundleID);
        return;
    }
    if (bundleID != slack || !focus || !focus->element)
        return;
    // Slack sends no value notification for some edits; a fresh parse tells.
    ContentParser::AXContentParser *parser = checker->slackParser();
    if (parser && checker->outcome().value().parsedTree.text() != parser->parse(*focus->element, slack).text()) {
        desktopUserEventHandlerLog().info("%s > rechecking after click and text change for Slack", operation);
        recheck(bundleID);
    }
}

void DesktopUserEventHandler::onKeyboardCommand(KeyboardCommand command) {
    Q_EMIT onKeyboardCommandEvent();
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    if (!focus || !checkingIsEnabled())
        return;
    const QString bundleID = focus->app.appInfo.bundleID;
    // Our own shortcut's grab has taken the field's focus only while its keys are down: a read
    // now would lose the field, and the card the shortcut opens or closes.
    if (command == KeyboardCommand::host)
        startOnMainActor([bundleID, monitor = m_monitor]() -> QCoro::Task<void> {
            const std::optional<AXUIElement> focused = focusedElement();
            if (focused && ContentParser::supportsChecking(focused, bundleID))
                co_return;
            desktopUserEventHandlerLog().info("🔔 %s > lost focus > force updating app", "onKeyboardCommand()");
            co_await monitor->updateActiveAppWhenFocusAvailable();
        });
    // WhatsApp sends nothing when a shortcut edits the text.
    if (bundleID == u"net.whatsapp.WhatsApp")
        Q_EMIT m_monitor->textChanged();
}

void DesktopUserEventHandler::onEscape() { Q_EMIT onEscapeEvent(); }

void DesktopUserEventHandler::onArrowKeyNavigation() {
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    if (!focus || !checkingIsEnabled())
        return;
    if (focus->app.appInfo.bundleID == u"com.apple.Notes" && notesCellChanged())
        m_monitor->triggerFocusChangeNotification();
    else
        recomputePositions(focus->app.appInfo.bundleID);
}

bool DesktopUserEventHandler::notesCellChanged() const {
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    const std::optional<AXUIElement> cell =
        focus && focus->element ? AccessibilityExtensions::parent(*focus->element) : std::nullopt;
    const std::optional<QString> known = focus ? focus->id : std::nullopt;
    const std::optional<AXUIElement> focused = focusedElement();
    const std::optional<QString> now =
        focused ? std::optional(AccessibilityExtensions::ancestorHashIdentifier(*focused)) : std::nullopt;
    if (!cell || !AccessibilityExtensions::hasRole(*cell, QStringLiteral("AXCell")))
        return false;
    if (!known)
        return now.has_value();
    return !now || *known != *now;
}

void DesktopUserEventHandler::onScrollStart() {
    isScrolling.set(true);
    hideCard();
}

void DesktopUserEventHandler::onWindowDragStart() {
    isDraggingWindow.set(true);
    hideCard();
}

void DesktopUserEventHandler::onScrollEnd() {
    isScrolling.set(false);
    recomputePositionsIfChecking();
}

void DesktopUserEventHandler::onWindowDragEnd() {
    isDraggingWindow.set(false);
    recomputePositionsIfChecking();
}

void DesktopUserEventHandler::recomputePositionsIfChecking() {
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    if (focus && checkingIsEnabled())
        recomputePositions(focus->app.appInfo.bundleID);
}

void DesktopUserEventHandler::onMouseDragged(const GlobalEvent &, QScreen *) {
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    if (!focus || !checkingIsEnabled())
        return;
    desktopUserEventHandlerLog().debug("%s", "onMouseDragged(event:screen:)");
    m_monitor->handleDragEnd();
}

QCoro::Task<void> DesktopUserEventHandler::onEditorResize() {
    const std::optional<AXMonitor::Focus> focus = m_monitor->focus.value();
    // Named first: GCC 12 destroys a conditional's temporary twice inside a co_await.
    const std::optional<QString> bundleID = focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
    co_await m_tasks->recalculateProposalPositions(bundleID);
}

}  // namespace Orthova

#include "moc_DesktopUserEventHandler.cpp"
