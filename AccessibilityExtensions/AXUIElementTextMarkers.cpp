#include "AccessibilityExtensions/AXUIElementTextMarkers.h"

#include "AccessibilityExtensions/AXAttributeKinds.h"
#include "AccessibilityExtensions/impl/AXRequests.h"

using namespace Platform;

namespace AccessibilityExtensions {

namespace {
template <typename T>
std::optional<T> directReadAs(const AXUIElement &element, const QString &attribute) {
    const std::optional<AXAttributeValue> read = directRead(element, attribute);
    return read ? AXAttributeKind<T>::cast(*read) : std::nullopt;
}

template <typename T>
std::optional<T> parameterizedReadAs(const AXUIElement &element, const QString &attribute,
                                     const AXAttributeValue &parameter) {
    const AXResult<AXAttributeValue> answer = parameterizedRequest(element, attribute, parameter);
    if (answer.error != AXError::success)
        return std::nullopt;
    return AXAttributeKind<T>::cast(answer.value);
}

// The text a request answered with; nothing for a failed request or no value.
std::optional<QString> textOf(const AXResult<AXAttributeValue> &answer) {
    if (answer.error != AXError::success || answer.value.isNull())
        return std::nullopt;
    return answer.value.description();
}

std::optional<TextRange> indexRange(const AXUIElement &element, const AXTextMarker &start, const AXTextMarker &end) {
    const std::optional<int64_t> startIndex = indexForTextMarker(element, start);
    const std::optional<int64_t> endIndex = startIndex ? indexForTextMarker(element, end) : std::nullopt;
    if (!endIndex)
        return std::nullopt;
    return TextRange{*startIndex, *endIndex - *startIndex};
}

// The marker range over (location, length), or nothing when either end has no marker.
std::optional<AXTextMarkerRange> markerRangeOver(const AXUIElement &element, TextRange range) {
    const std::optional<AXTextMarker> start = textMarkerForIndex(element, range.location);
    const std::optional<AXTextMarker> end =
        start ? textMarkerForIndex(element, range.location + range.length) : std::nullopt;
    if (!end)
        return std::nullopt;
    return AXBackend::shared()->createTextMarkerRange(*start, *end);
}

const QString stringForTextMarkerRangeName = QStringLiteral("AXStringForTextMarkerRange");
const QString selectedTextMarkerRangeName = QStringLiteral("AXSelectedTextMarkerRange");
}  // namespace

std::optional<AXTextMarkerRange> fullTextMarkerRange(const AXUIElement &element) {
    const auto start = directReadAs<AXTextMarker>(element, QStringLiteral("AXStartTextMarker"));
    const auto end = start ? directReadAs<AXTextMarker>(element, QStringLiteral("AXEndTextMarker")) : std::nullopt;
    if (!end)
        return std::nullopt;
    return AXBackend::shared()->createTextMarkerRange(*start, *end);
}

std::optional<QString> stringForTextMarkerRange(const AXUIElement &element, const AXTextMarkerRange &range) {
    return textOf(parameterizedRequest(element, stringForTextMarkerRangeName, range));
}

QString textFromTextMarkers(const AXUIElement &element) {
    const std::optional<AXTextMarkerRange> range = fullTextMarkerRange(element);
    return range ? stringForTextMarkerRange(element, *range).value_or(QString()) : QString();
}

std::optional<int64_t> indexForTextMarker(const AXUIElement &element, const AXTextMarker &marker) {
    return parameterizedReadAs<int64_t>(element, QStringLiteral("AXIndexForTextMarker"), marker);
}

std::optional<AXTextMarker> textMarkerForIndex(const AXUIElement &element, int64_t index) {
    return parameterizedReadAs<AXTextMarker>(element, QStringLiteral("AXTextMarkerForIndex"), index);
}

std::optional<AXTextMarkerRange> textMarkerRange(const AXUIElement &element, const AXUIElement &other) {
    return parameterizedReadAs<AXTextMarkerRange>(element, QStringLiteral("AXTextMarkerRangeForUIElement"), other);
}

std::optional<TextRange> rangeForTextMarkerRange(const AXUIElement &element, const AXTextMarkerRange &range) {
    const auto backend = AXBackend::shared();
    const std::optional<AXTextMarker> start = backend->copyStartMarker(range);
    const std::optional<AXTextMarker> end = backend->copyEndMarker(range);
    if (!start || !end)
        return std::nullopt;
    return indexRange(element, *start, *end);
}

std::optional<TextRange> fullTextMarkerIndexRange(const AXUIElement &element) {
    const auto start = directReadAs<AXTextMarker>(element, QStringLiteral("AXStartTextMarker"));
    const auto end = start ? directReadAs<AXTextMarker>(element, QStringLiteral("AXEndTextMarker")) : std::nullopt;
    if (!end)
        return std::nullopt;
    return indexRange(element, *start, *end);
}

std::optional<TextRange> absoluteRange(const AXUIElement &element, TextRange range, const AXUIElement &container) {
    const std::optional<AXTextMarkerRange> occupied = textMarkerRange(container, element);
    const std::optional<TextRange> inContainer =
        occupied ? rangeForTextMarkerRange(container, *occupied) : std::nullopt;
    if (!inContainer)
        return std::nullopt;
    return TextRange{range.location + inContainer->location, range.length};
}

std::optional<AXTextMarkerRange> selectedTextMarkerRange(const AXUIElement &element) {
    return directReadAs<AXTextMarkerRange>(element, selectedTextMarkerRangeName);
}

std::optional<TextRange> selectedTextMarkerRangeAsRange(const AXUIElement &element) {
    const std::optional<AXTextMarkerRange> selection = selectedTextMarkerRange(element);
    const std::optional<TextRange> range = selection ? rangeForTextMarkerRange(element, *selection) : std::nullopt;
    if (!range)
        return std::nullopt;
    if (range->length < 0)
        return TextRange{range->location + range->length, -range->length};
    return range;
}

std::optional<QString> selectedTextFromTextMarkers(const AXUIElement &element) {
    const std::optional<AXAttributeValue> selection = directRead(element, selectedTextMarkerRangeName);
    return selection ? textOf(parameterizedRequest(element, stringForTextMarkerRangeName, *selection)) : std::nullopt;
}

void setSelectedTextMarkerRange(const AXUIElement &element, TextRange range) {
    if (const std::optional<AXTextMarkerRange> markers = markerRangeOver(element, range))
        AXBackend::shared()->setAttributeValue(element, selectedTextMarkerRangeName, *markers);
}

std::optional<QRectF> textMarkerBounds(const AXUIElement &element, TextRange range) {
    const std::optional<AXTextMarkerRange> markers = markerRangeOver(element, range);
    if (!markers)
        return std::nullopt;
    const AXResult<AXAttributeValue> answer =
        parameterizedRequest(element, QStringLiteral("AXBoundsForTextMarkerRange"), *markers);
    if (answer.error != AXError::success)
        return std::nullopt;
    return unwrapRect(answer.value);
}

}  // namespace AccessibilityExtensions
