#include "Orthova_for_Desktop/Checker/DesktopMatchNavigationHelper.h"

#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AXMonitoring/AXUIElementFocusRules.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Accessibility/AXBackend.h"

namespace Orthova {

using ContentParser::TextPart;
using Platform::TextRange;

namespace {

const Platform::Logger &desktopMatchNavigationHelperLog() { return appLogger(u"MatchNavigationHelper"); }

std::optional<TextPart> partHolding(std::int64_t location) {
    const QList<TextPart> parts = Checker::shared()->outcome().value().parsedTree.allTextParts();
    for (const TextPart &part : parts) {
        const TextRange range = part.parsedRange();
        if (location >= range.location && location < range.location + range.length)
            return part;
    }
    return std::nullopt;
}

std::optional<QString> activeAppID() {
    const std::optional<AXMonitor::Focus> focus = AXMonitor::shared()->focus.value();
    return focus ? std::optional(focus->app.appInfo.bundleID) : std::nullopt;
}

// The range as the host's element takes it for geometry.
TextRange hostRange(const TextPart &part, std::int64_t location, std::int64_t length) {
    TextRange range = part.elementRange(TextRange{location, length});
    if (!part.useAbsoluteBoundsSelectionRange())
        range.location -= part.elementRange().location;
    return range;
}

bool isShown(const TextPart &part, TextRange range, const QString &bundleID) {
    const std::optional<Platform::AXUIElement> container = visibleContainer(part.element(), bundleID);
    const std::optional<QRectF> frame = container ? AccessibilityExtensions::frame(*container) : std::nullopt;
    if (!frame)
        return false;
    const std::optional<TextRange> visible = AccessibilityExtensions::visibleRange(part.element(), range, *frame);
    return visible && visible->location == range.location && visible->length == range.length;
}

}  // namespace

QCoro::Task<void> DesktopMatchNavigationHelper::scrollToParsedTextLocation(std::int64_t location, std::int64_t length,
                                                                           std::optional<TextPart> part,
                                                                           bool evenIfVisible) {
    const std::optional<QString> appID = activeAppID();
    if (!appID) {
        desktopMatchNavigationHelperLog().error("%s > no active app",
                                                "scrollToParsedTextLocation(_:length:in:evenIfVisible:)");
        co_return;
    }
    if (!part)
        part = partHolding(location);
    if (!part) {
        desktopMatchNavigationHelperLog().error("%s > no text part found for location",
                                                "scrollToParsedTextLocation(_:length:in:evenIfVisible:)");
        co_return;
    }
    const TextRange range = hostRange(*part, location, length);
    if (!evenIfVisible && isShown(*part, range, *appID))
        co_return;
    const Platform::AXError answer = Platform::AXBackend::shared()->scrollToMakeVisible(part->element(), range);
    if (answer != Platform::AXError::success)
        desktopMatchNavigationHelperLog().info("%s > the host did not scroll: %d",
                                               "scrollToParsedTextLocation(_:length:in:evenIfVisible:)",
                                               static_cast<int>(answer));
    co_await CheckerTasks::shared()->recalculateProposalPositions(appID);
}

QCoro::Task<void> DesktopMatchNavigationHelper::scrollToMatch(OVCore::TextError match, bool evenIfVisible) {
    if (!activeAppID()) {
        desktopMatchNavigationHelperLog().error("%s > no active app", "scrollToMatch(_:evenIfVisible:)");
        co_return;
    }
    const std::optional<TextPart> part = partHolding(match.start);
    if (!part) {
        desktopMatchNavigationHelperLog().error("%s > no text part found for match", "scrollToMatch(_:evenIfVisible:)");
        co_return;
    }
    co_await scrollToParsedTextLocation(match.start, match.length, part, evenIfVisible);
}

}  // namespace Orthova
