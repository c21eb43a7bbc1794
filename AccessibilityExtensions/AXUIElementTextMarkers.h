#pragma once

// Text of web areas addressed through text markers: reading and setting the selection,
// reading text and bounds, and converting between marker ranges and character ranges.
// Indexes are those of the element asked, usually the web area. Markers live only within
// one call; nothing here logs, and every failure gives nothing.

#include "Platform/Accessibility/AXTextMarker.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/CFRange.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>

namespace AccessibilityExtensions {

// From the element's "AXStartTextMarker" to its "AXEndTextMarker".
std::optional<AXTextMarkerRange> fullTextMarkerRange(const AXUIElement &element);
std::optional<QString> stringForTextMarkerRange(const AXUIElement &element, const AXTextMarkerRange &range);
// The text of the full marker range; "" when unavailable.
QString textFromTextMarkers(const AXUIElement &element);
std::optional<int64_t> indexForTextMarker(const AXUIElement &element, const AXTextMarker &marker);
std::optional<AXTextMarker> textMarkerForIndex(const AXUIElement &element, int64_t index);
// The marker range that `other`'s text occupies in the element.
std::optional<AXTextMarkerRange> textMarkerRange(const AXUIElement &element, const AXUIElement &other);
// (index of start, index of end - index of start), not normalised.
std::optional<CFRange> rangeForTextMarkerRange(const AXUIElement &element, const AXTextMarkerRange &range);
std::optional<CFRange> fullTextMarkerIndexRange(const AXUIElement &element);
// A range counted within the element's own text, moved into the container's index space.
std::optional<CFRange> absoluteRange(const AXUIElement &element, CFRange range, const AXUIElement &container);
std::optional<AXTextMarkerRange> selectedTextMarkerRange(const AXUIElement &element);
// The selection as a character range with a non-negative length.
std::optional<CFRange> selectedTextMarkerRangeAsRange(const AXUIElement &element);
std::optional<QString> selectedTextFromTextMarkers(const AXUIElement &element);
// Selects the range through markers; does nothing when either end has no marker.
void setSelectedTextMarkerRange(const AXUIElement &element, CFRange range);
std::optional<QRectF> textMarkerBounds(const AXUIElement &element, CFRange range);

}  // namespace AccessibilityExtensions
