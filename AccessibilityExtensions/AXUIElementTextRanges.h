#pragma once

// Where an element's text is drawn and what is selected in it: frames, bounds of character
// ranges, per-line bounds, visible ranges, selections, line lookups and formatted copies.
// Ranges count UTF-16 code units; rectangles are screen points, y growing downwards.
// Failures give nothing; only the line and formatted-copy reads log.

#include "Platform/Accessibility/AXAttributeValue.h"
#include "Platform/Accessibility/CFRange.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace AccessibilityExtensions {

// The element's rectangle from "AXPosition" and "AXSize", read in one request; a half that
// cannot be read is zero.
std::optional<QRectF> frame(const AXUIElement &element);
// The screen rectangle of the range.
std::optional<QRectF> bounds(const AXUIElement &element, CFRange range);
// One rectangle per visual line of the range, in order; lines whose bounds fail are left
// out. With `breakCharacter`, the character at the first line break belongs to no line.
std::optional<std::vector<QRectF>> lineBounds(const AXUIElement &element, CFRange range,
                                              bool breakCharacter = false);
// The part of the range whose characters lie inside the rectangle (text running top to bottom).
std::optional<CFRange> visibleRange(const AXUIElement &element, CFRange range, const QRectF &rect);
std::optional<CFRange> visibleCharacterRange(const AXUIElement &element);
// The selection, with a non-negative length.
std::optional<CFRange> selectedTextRange(const AXUIElement &element);
std::optional<QString> selectedText(const AXUIElement &element);
// Selects the range; a refusal leaves no trace.
void setSelectedTextRange(const AXUIElement &element, CFRange range);
std::optional<QRectF> selectedTextBounds(const AXUIElement &element);
// "AXSharedCharacterRange" as the host gives it, not normalised.
std::optional<CFRange> sharedCharacterRange(const AXUIElement &element);
std::optional<int64_t> lineNumberForLocation(const AXUIElement &element, int64_t location);
std::optional<CFRange> rangeForLineAt(const AXUIElement &element, int64_t index);
std::optional<AXAttributedString> attributedTextValue(const AXUIElement &element, CFRange range);
// The range as rich-text (RTF) bytes.
std::optional<QByteArray> richTextValue(const AXUIElement &element, CFRange range);
// "AXValue" as plain text; "" when it is neither text nor attributed text.
QString plainTextValue(const AXUIElement &element);
// The same span with a non-negative length.
CFRange normalizedRange(CFRange range);

}  // namespace AccessibilityExtensions
