#include "Orthova_for_Desktop/Checker/CheckerFocus.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

namespace Orthova {

using Platform::AXUIElement;
using Status = Checker::Status;

namespace {

const Platform::Logger &checkerFocusLog() { return appLogger(u"Checker"); }

bool isPagedWordProcessor(const QString &bundleID) {
    return bundleID == QLatin1String("com.microsoft.Word") || bundleID == QLatin1String("com.apple.iWork.Pages") ||
           bundleID == QLatin1String("com.apple.Pages");
}

bool isPaused(Checker &checker) {
    // Called for its side effect: an expired timed pause ends here.
    checker.isCheckingEnabled();
    return checker.checkingPauseState.value().value != CheckingPauseState::Case::notPaused;
}

bool documentChanged(const AXMonitor::Focus &snapshot, const AXUIElement &element) {
    const std::optional<AXUIElement> topLevel = AccessibilityExtensions::topLevelElement(element);
    const std::optional<QString> title = topLevel ? AccessibilityExtensions::title(*topLevel) : std::nullopt;
    if (title != snapshot.documentTitle || !snapshot.documentElement)
        return true;
    const std::optional<AXUIElement> layoutArea =
        AccessibilityExtensions::closestAncestor(element, QStringLiteral("AXLayoutArea"));
    return !layoutArea || *layoutArea != *snapshot.documentElement;
}

}  // namespace

FocusAction focusAction(const std::optional<AXMonitor::Focus> &from, const std::optional<AXMonitor::Focus> &to,
                        Checker &checker) {
    if (!to || !to->element)
        return FocusAction::clear;
    const AppInfo &app = to->app.appInfo;
    if (!to->supportsChecking || to->hasActivePlugin || AppInfo::neverEnabled().contains(app) || isPaused(checker))
        return FocusAction::block;
    if (!AppGroupDefaults::shared()->enabledAppList().contains(app))
        return FocusAction::disableApp;
    if (!to->textFieldIdentifier)
        return FocusAction::noTextField;
    if (!documentFocusChanged(from, *to->element, app.bundleID) && checker.outcome().value().parsedTree.isNotEmpty())
        return FocusAction::reposition;
    return FocusAction::check;
}

bool applyStoppingAction(FocusAction action, const std::optional<AXMonitor::Focus> &focus, Checker &checker) {
    switch (action) {
    case FocusAction::clear:
        checker.resetOutcome();
        checker.status.set(Status::Case::blocked);
        return true;
    case FocusAction::block:
        checker.resetProposals();
        checker.status.set(Status::Case::blocked);
        return true;
    case FocusAction::disableApp:
        checker.resetProposals();
        checker.status.set(Status::Case::appDisabled);
        return true;
    case FocusAction::noTextField:
        checker.resetProposals();
        checkerFocusLog().info("❌🖍️ %s > no instance ID for focus element > set status Done",
                               focus ? focus->app.appInfo.bundleID : QString());
        checker.status.set(Status::Case::done);
        return true;
    case FocusAction::reposition:
    case FocusAction::check:
        break;
    }
    return false;
}

bool documentFocusChanged(const std::optional<AXMonitor::Focus> &snapshot, const AXUIElement &element,
                          const QString &bundleID) {
    if (!snapshot)
        return true;
    if (isPagedWordProcessor(bundleID))
        return documentChanged(*snapshot, element);
    return !snapshot->element || *snapshot->element != element;
}

}  // namespace Orthova
