#include "Orthova_for_Desktop/AICursor/impl/CaretGeometry.h"

#include "AccessibilityExtensions/AXUIElementTextMarkers.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "Orthova_for_Desktop/AppGroup/ElectronApps.h"

#include <algorithm>

namespace Orthova {

using namespace Platform;

namespace {
const QString mailBundleID = QStringLiteral("com.apple.mail");

// Bounds of an index range, through text markers in Mail.
std::optional<QRectF> caretGeometryBounds(const AXUIElement &element, TextRange range, bool isMail) {
    return isMail ? AccessibilityExtensions::textMarkerBounds(element, range)
                  : AccessibilityExtensions::bounds(element, range);
}

bool caretGeometryFitsLine(const QRectF &rect, const QRectF &firstCharacter) {
    return rect.height() > 0 && rect.height() < 2 * firstCharacter.height();
}

QRectF caretGeometryRefined(const QRectF &rect, const QRectF &firstCharacter) {
    const QRectF box = caretBox(rect, firstCharacter);
    return rect.width() >= 2 * box.width() ? box : rect;
}

// From the character before the last down to the first, at most caretWalkLimit of them: the
// first character rectangle of line height decides.
std::optional<QRectF> caretGeometryWalk(const AXUIElement &element, int64_t first, int64_t last,
                                        const QRectF &firstRect, const ContainerFrame &container, bool isMail) {
    if (last <= first)
        return std::nullopt;
    const int64_t lowest = std::max(first, last - caretWalkLimit);
    for (int64_t index = last - 1; index >= lowest; --index) {
        const std::optional<QRectF> rect = caretGeometryBounds(element, {index, 1}, isMail);
        if (!rect || !caretGeometryFitsLine(*rect, firstRect))
            continue;
        if (!isPlausibleCaretRect(*rect, firstRect, container))
            return std::nullopt;
        return caretGeometryRefined(*rect, firstRect);
    }
    return std::nullopt;
}
}  // namespace

std::optional<QRectF> caretRect(const AXUIElement &element, TextRange range, const QString &bundleID,
                                const ContainerFrame &container) {
    const int64_t last = range.location + range.length - 1;
    if (last < 0)
        return std::nullopt;
    const int64_t first = std::max<int64_t>(0, std::min(range.location, last));
    const bool isMail = bundleID == mailBundleID;
    const double shiftX = isMail ? -2 : 0;
    const double growth = electronApps.contains(bundleID) ? 4 : 0;

    bool endsWithLineFeed = false;
    if (isMail) {
        const std::optional<QString> selected = AccessibilityExtensions::selectedTextFromTextMarkers(element);
        endsWithLineFeed = selected && selected->endsWith(u'\n');
    }
    const std::optional<QRectF> lastRect =
        caretGeometryBounds(element, {last, isMail && endsWithLineFeed ? 0 : 1}, isMail);
    if (!lastRect)
        return std::nullopt;
    const std::optional<QRectF> firstRect = caretGeometryBounds(element, {first, 1}, isMail);

    std::optional<QRectF> candidate;
    if (!firstRect || firstRect->height() <= 0) {
        candidate = lastRect;
    } else if (isPlausibleCaretRect(*lastRect, *firstRect, container)) {
        candidate = caretGeometryRefined(*lastRect, *firstRect);
    } else {
        if (!isMail) {
            const std::optional<QString> selected = AccessibilityExtensions::selectedText(element);
            endsWithLineFeed = selected && selected->endsWith(u'\n');
        }
        const int64_t probe = endsWithLineFeed ? last - 1 : last;
        std::optional<QRectF> lineRect;
        if (probe >= 0 && !(endsWithLineFeed && last == 0)) {
            const std::optional<int64_t> line = AccessibilityExtensions::lineNumberForLocation(element, probe);
            const std::optional<TextRange> lineRange =
                line ? AccessibilityExtensions::rangeForLineAt(element, *line) : std::nullopt;
            if (lineRange && probe >= lineRange->location)
                lineRect = caretGeometryBounds(element, {lineRange->location, probe - lineRange->location + 1}, isMail);
        }
        if (lineRect && caretGeometryFitsLine(*lineRect, *firstRect))
            candidate = caretBox(*lineRect, *firstRect);
        else
            candidate = caretGeometryWalk(element, first, last, *firstRect, container, isMail);
    }
    if (!candidate)
        return std::nullopt;
    return QRectF(candidate->x() + shiftX, candidate->y() - growth, candidate->width(), candidate->height() + growth);
}

bool isPlausibleCaretRect(const QRectF &rect, const QRectF &firstCharacter, const ContainerFrame &container) {
    if (!caretGeometryFitsLine(rect, firstCharacter))
        return false;
    if (rect.width() <= 0 || container.kind != ContainerFrame::Kind::known || container.frame.width() <= 0)
        return true;
    return rect.width() < 0.45 * container.frame.width();
}

QRectF caretBox(const QRectF &rect, const QRectF &firstCharacter) {
    const QRectF &base =
        caretGeometryFitsLine(rect, firstCharacter) || firstCharacter.height() <= 0 ? rect : firstCharacter;
    const double height = base.height();
    const double side = std::min(std::max(height, 1.0), std::max(firstCharacter.width(), 1.0));
    return QRectF(rect.right() - side, rect.bottom() - height, side, height);
}

}  // namespace Orthova
