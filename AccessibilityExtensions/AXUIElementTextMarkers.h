#pragma once

// Text of web areas addressed through text markers: reading and setting the selection,
// reading text and bounds, and converting between marker ranges and character ranges.
// Indexes are those of the element asked, usually the web area. Markers live only within
// one call; nothing here logs, and every failure gives nothing.

#include "Platform/Accessibility/AXTextMarker.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>

namespace AccessibilityExtensions {

// From the element's "AXStartTextMarker" to its "AXEndTextMarker".
std::optional<Platform::AXTextMarkerRange> fullTextMarkerRange(const Platform::AXUIElement &element);
std::optional<QString> stringForTextMarkerRange(const Platform::AXUIElement &element,
                                                const Platform::AXTextMarkerRange &range);
// The text of the full marker range; "" when unavailable.
QString textFromTextMarkers(const Platform::AXUIElement &element);
std::optional<int64_t> indexForTextMarker(const Platform::AXUIElement &element, const Platform::AXTextMarker &marker);
std::optional<Platform::AXTextMarker> textMarkerForIndex(const Platform::AXUIElement &element, int64_t index);
// The marker range that `other`'s text occupies in the element.
std::optional<Platform::AXTextMarkerRange> textMarkerRange(const Platform::AXUIElement &element,
                                                           const Platform::AXUIElement &other);
// (index of start, index of end - index of start), not normalised.
std::optional<Platform::TextRange> rangeForTextMarkerRange(const Platform::AXUIElement &element,
                                                           const Platform::AXTextMarkerRange &range);
std::optional<Platform::TextRange> fullTextMarkerIndexRange(const Platform::AXUIElement &element);
// A range counted within the element's own text, moved into the container's index space.
std::optional<Platform::TextRange> absoluteRange(const Platform::AXUIElement &element, Platform::TextRange range,
                                                 const Platform::AXUIElement &container);
std::optional<Platform::AXTextMarkerRange> selectedTextMarkerRange(const Platform::AXUIElement &element);
// The selection as a character range with a non-negative length.
std::optional<Platform::TextRange> selectedTextMarkerRangeAsRange(const Platform::AXUIElement &element);
std::optional<QString> selectedTextFromTextMarkers(const Platform::AXUIElement &element);
// Selects the range through markers; does nothing when either end has no marker.
void setSelectedTextMarkerRange(const Platform::AXUIElement &element, Platform::TextRange range);
std::optional<QRectF> textMarkerBounds(const Platform::AXUIElement &element, Platform::TextRange range);

}  // namespace AccessibilityExtensions
