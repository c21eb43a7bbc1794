#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"

#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include <QStringList>

namespace Orthova {

using namespace Platform;
using namespace AccessibilityExtensions;

namespace {
const QString layoutAreaRole = QStringLiteral("AXLayoutArea");
const QString textAreaRole = QStringLiteral("AXTextArea");

bool isOneOf(const QString &bundleID, std::initializer_list<const char *> identifiers) {
    for (const char *identifier : identifiers)
        if (bundleID == QLatin1String(identifier))
            return true;
    return false;
}

// The title of the element's window (its top-level element).
std::optional<QString> windowTitleOf(const AXUIElement &element) {
    const std::optional<AXUIElement> topLevel = topLevelElement(element);
    return topLevel ? title(*topLevel) : std::nullopt;
}

// The nearest proper ancestor with at least two children.
std::optional<AXUIElement> nearestBranchingAncestor(const AXUIElement &element) {
    AXTreeWalkGuard guard("visibleContainer(bundleID:)");
    AXUIElement current = element;
    for (int depth = 1;; ++depth) {
        const std::optional<AXUIElement> above = parent(current);
        if (!above || !guard.admit(*above, depth))
            return std::nullopt;
        if (children(*above).size() >= 2)
            return above;
        current = *above;
    }
}
}  // namespace

std::optional<QString> textFieldIdentifier(const AXUIElement &element, const std::optional<QString> &bundleID) {
    if (!bundleID) {
        appLogger(u"AXUIElement").error("%s > bundle ID is nil", "textFieldIdentifier(in:)");
        return std::nullopt;
    }
    const QString &app = *bundleID;
    if (isOneOf(app, {"com.microsoft.Word", "com.apple.iWork.Pages", "com.apple.Pages", "net.whatsapp.WhatsApp"})) {
        if (std::optional<QString> windowTitle = windowTitleOf(element))
            return windowTitle;
    }
    if (app == u"com.apple.mail") {
        if (const auto webArea = closestAncestor(element, QStringLiteral("AXWebArea")))
            return ancestorHashIdentifier(*webArea);
    }
    if (app == u"com.tinyspeck.slackmacgap") {
        if (const auto textArea = closestAncestor(element, textAreaRole)) {
            // The conversation's name; a text area without one has no identity at all.
            const std::optional<QString> conversation = axDescription(*textArea);
            if (!conversation)
                return std::nullopt;
            return conversation->toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
        }
    }
    if (app == u"com.microsoft.teams") {
        if (const auto window = closestAncestor(element, QStringLiteral("AXWindow"))) {
            if (std::optional<QString> windowTitle = title(*window))
                return windowTitle;
            return ancestorHashIdentifier(*window);
        }
    }
    if (app == u"org.whispersystems.signal-desktop")
        return ancestorHashIdentifier(closestAncestor(element, textAreaRole).value_or(element));
    return ancestorHashIdentifier(element);
}

std::optional<AXUIElement> visibleContainer(const AXUIElement &element, const std::optional<QString> &bundleID) {
    const QString app = bundleID.value_or(QString());
    if (app == u"ru.keepcoder.Telegram")
        return element;
    if (app == u"com.microsoft.Outlook")
        return closestAncestor(element, QStringLiteral("AXScrollArea"));
    if (isOneOf(app, {"com.microsoft.Word", "com.apple.iWork.Pages", "com.apple.Pages"})) {
        const std::optional<AXUIElement> layoutArea = closestAncestor(element, layoutAreaRole);
        return layoutArea ? parent(*layoutArea) : std::nullopt;
    }
    if (isOneOf(app, {"com.microsoft.teams", "com.tinyspeck.slackmacgap", "net.whatsapp.WhatsApp"}))
        return closestAncestor(element, textAreaRole);
    return nearestBranchingAncestor(element);
}

}  // namespace Orthova
