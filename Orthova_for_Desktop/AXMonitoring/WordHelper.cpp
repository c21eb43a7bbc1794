#include "Orthova_for_Desktop/AXMonitoring/WordHelper.h"

#include "AccessibilityExtensions/AXErrorNames.h"
#include "AccessibilityExtensions/AXFail.h"
#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"

#include <algorithm>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace Orthova::WordHelper {

namespace {
const Logger &wordHelperLog() { return appLogger(u"WordHelper"); }

// Frames this low are what the host reports for text it has not laid out.
constexpr double minimumFrameHeight = 10;

const QString addInTitle = QStringLiteral("Orthova");
const QString cancelAction = QStringLiteral("AXCancel");
const QString documentIdentifier = QStringLiteral("Document");

std::optional<QRectF> usableFrame(const AXUIElement &element) {
    const std::optional<QRectF> found = frame(element);
    return found && found->height() > minimumFrameHeight ? found : std::nullopt;
}

bool isVisible(const ContentParser::TextPart &part, const QRectF &rect) {
    if (const std::optional<QRectF> own = usableFrame(part.element()))
        return own->intersects(rect);
    const std::optional<AXUIElement> pageGroup =
        closestAncestor(part.element(), std::nullopt, [](const AXUIElement &candidate) {
            const std::optional<AXUIElement> above = parent(candidate);
            return hasRole(candidate, AXRoles::group) && above && hasRole(*above, AXRoles::layoutArea);
        });
    if (!pageGroup) {
        wordHelperLog().error("%s > no page group element found for %{public}s",
                              operationName("visibleTextParts(_:in:)"), part.description());
        return false;
    }
    const std::optional<QRectF> pageFrame = usableFrame(*pageGroup);
    return pageFrame && pageFrame->intersects(rect);
}

bool holdsParsedText(const ContentParser::TextPart &part) {
    return part.elementText() == value(part.element()).value_or(QString());
}
}  // namespace

QList<ContentParser::TextPart> visibleTextParts(const QList<ContentParser::TextPart> &parts, const QRectF &rect) {
    QList<ContentParser::TextPart> visible;
    std::ranges::copy_if(parts, std::back_inserter(visible),
                         [&rect](const ContentParser::TextPart &part) { return isVisible(part, rect); });
    return visible;
}

bool isAddInActive(const std::optional<AXUIElement> &focusElement) {
    const std::optional<AXUIElement> owner = focusElement ? window(*focusElement) : std::nullopt;
    if (!owner)
        return false;
    const auto sidebar = firstDescendant(
        *owner, [](const AXUIElement &candidate) { return title(candidate) == addInTitle; }, 0, 2, true);
    if (!sidebar)
        return false;
    wordHelperLog().info("%s > sidebar detected", operationName("isAddInActive(focusElement:)"));
    return true;
}

bool checkForChangeInPages(qsizetype nextToIndex, const QList<ContentParser::TextPart> &mainParts) {
    const char *operation = "checkForChangeInPages(nextToIndex:in:)";
    if (nextToIndex < 0 || nextToIndex >= mainParts.size()) {
        wordHelperLog().debug("%s > page index does not exist %ld > true", operationName(operation), long(nextToIndex));
        return true;
    }
    if (nextToIndex + 1 < mainParts.size() && !holdsParsedText(mainParts[nextToIndex + 1])) {
        wordHelperLog().debug("%s > page content after %ld changed > true", operationName(operation),
                              long(nextToIndex));
        return true;
    }
    if (nextToIndex == 0)
        return false;
    if (!holdsParsedText(mainParts[nextToIndex - 1])) {
        wordHelperLog().debug("%s > page content before %ld changed > true", operationName(operation),
                              long(nextToIndex));
        return true;
    }
    return false;
}

void closeSpellcheckerPopup(const AXUIElement &focusElement) {
    const char *operation = "closeSpellcheckerPopup(focusElement:)";
    // The walk ends at the document's split group, or at the first element without a role.
    const std::optional<AXUIElement> from = parent(focusElement);
    const std::optional<AXUIElement> stop =
        from ? closestAncestor(*from, std::nullopt,
                               [](const AXUIElement &candidate) {
                                   const std::optional<QString> candidateRole = role(candidate);
                                   if (!candidateRole)
                                       return true;
                                   const QStringList words = identifierComponents(candidate).value_or(QStringList());
                                   return candidateRole == AXRoles::splitGroup && !words.isEmpty() &&
                                          words.first() == documentIdentifier;
                               })
             : std::nullopt;
    if (!stop || !hasRole(*stop, AXRoles::splitGroup)) {
        wordHelperLog().error("%s > SplitGroup not found", operationName(operation));
        return;
    }
    const std::vector<AXUIElement> below = children(*stop);
    const auto popover =
        std::ranges::find_if(below, [](const AXUIElement &child) { return hasRole(child, AXRoles::popover); });
    if (popover == below.end())
        return;
    const AXError error = AXBackend::shared()->performAction(*popover, cancelAction);
    if (error == AXError::success)
        return;
    Tracker::shared()->reportAndLogError(AXFail::axError(valueAsString(error)),
                                         QStringLiteral("Failed to perform AX action"), std::nullopt, std::nullopt,
                                         Tracker::CallerLocation(QString::fromLatin1(operation)));
}

}  // namespace Orthova::WordHelper
