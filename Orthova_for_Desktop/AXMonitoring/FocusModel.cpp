#include "Orthova_for_Desktop/AXMonitoring/FocusModel.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/AXMonitoring/WordHelper.h"
#include "Platform/Accessibility/AXBackend.h"

namespace Orthova {

using namespace Platform;
using namespace AccessibilityExtensions;

namespace {
const QString word = QStringLiteral("com.microsoft.Word");

bool isPages(const QString &bundleID) { return bundleID == u"com.apple.iWork.Pages" || bundleID == u"com.apple.Pages"; }

// "AXMinimized" when it reads as a number; a failed or odd read tells nothing.
std::optional<bool> minimized(const AXUIElement &window) {
    const AXResult<AXAttributeValue> answer =
        AXBackend::shared()->copyAttributeValue(window, QStringLiteral("AXMinimized"));
    if (answer.error != AXError::success)
        return std::nullopt;
    if (const bool *flag = answer.value.get<bool>())
        return *flag;
    if (const int64_t *number = answer.value.get<int64_t>())
        return *number != 0;
    if (const double *number = answer.value.get<double>())
        return *number != 0;
    return std::nullopt;
}
}  // namespace

AXMonitor::Focus makeFocus(const std::optional<AXUIElement> &element, bool supportsChecking,
                           const AXMonitor::ActiveApp &app) {
    const QString &bundleID = app.appInfo.bundleID;
    AXMonitor::Focus focus{.app = app,
                           .id = std::nullopt,
                           .textFieldIdentifier = std::nullopt,
                           .element = std::nullopt,
                           .supportsChecking = supportsChecking,
                           .role = std::nullopt,
                           .documentTitle = std::nullopt,
                           .documentElement = std::nullopt,
                           .isTable = false,
                           .hasActivePlugin = false};
    if (element) {
        focus.element = element;
        focus.id = ancestorHashIdentifier(*element);
        focus.textFieldIdentifier = textFieldIdentifier(*element, bundleID);
        focus.role = role(*element);
        if (isPages(bundleID) || bundleID == word) {
            focus.documentElement = closestAncestor(*element, QStringLiteral("AXLayoutArea"));
            if (const std::optional<AXUIElement> topLevel = topLevelElement(*element))
                focus.documentTitle = title(*topLevel);
        }
    }
    focus.hasActivePlugin = bundleID == word && WordHelper::isAddInActive(element);
    focus.isTable = element && isPages(bundleID) && closestAncestor(*element, QStringLiteral("AXTable"), 6);
    return focus;
}

bool isVisible(const AXMonitor::ActiveApp &app, const std::optional<AXUIElement> &focusElement,
               FocusedWindowCheck check) {
    if (!focusElement || app.runningApp.isHidden())
        return false;
    const std::optional<AXUIElement> shownIn = window(*focusElement);
    if (!shownIn || minimized(*shownIn).value_or(false))
        return false;
    const std::optional<QRectF> windowFrame = frame(*shownIn);
    if (!windowFrame || windowFrame->width() <= 0 || windowFrame->height() <= 0)
        return false;
    if (check == FocusedWindowCheck::skipped)
        return true;
    const std::shared_ptr<AXBackend> backend = AXBackend::shared();
    const AXResult<AXAttributeValue> focusedWindow = backend->copyAttributeValue(
        backend->createApplication(app.runningApp.processIdentifier()), QStringLiteral("AXFocusedWindow"));
    return focusedWindow.error == AXError::success && !focusedWindow.value.isNull();
}

}  // namespace Orthova
