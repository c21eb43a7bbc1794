#pragma once

// Where an element's text is drawn and what is selected in it: frames, bounds of character
// ranges, per-line bounds, visible ranges, selections, line lookups and formatted copies.
// Ranges count UTF-16 code units; rectangles are screen points, y growing downwards.
// Failures give nothing; only the line and formatted-copy reads log.

#include "Platform/Accessibility/AXAttributeValue.h"
#include "Platform/Accessibility/TextRange.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace AccessibilityExtensions {

// The element's rectangle from "AXPosition" and "AXSize", read in one request; a half that
// cannot be read is zero.
std::optional<QRectF> frame(const Platform::AXUIElement &element);
// The screen rectangle of the range.
std::optional<QRectF> bounds(const Platform::AXUIElement &element, Platform::TextRange range);
// One rectangle per visual line of the range, in order; lines whose bounds fail are left
// out. With `breakCharacter`, the character at the first line break belongs to no line.
std::optional<std::vector<QRectF>> lineBounds(const Platform::AXUIElement &element, Platform::TextRange range,
                                              bool breakCharacter = false);
// The part of the range whose characters lie inside the rectangle (text running top to bottom).
std::optional<Platform::TextRange> visibleRange(const Platform::AXUIElement &element, Platform::TextRange range,
                                                const QRectF &rect);
std::optional<Platform::TextRange> visibleCharacterRange(const Platform::AXUIElement &element);
// The selection, with a non-negative length.
std::optional<Platform::TextRange> selectedTextRange(const Platform::AXUIElement &element);
std::optional<QString> selectedText(const Platform::AXUIElement &element);
// Where the caret is, where the host tells it apart from the selection.
std::optional<int64_t> caretOffset(const Platform::AXUIElement &element);
// Selects the range; a refusal leaves no trace.
void setSelectedTextRange(const Platform::AXUIElement &element, Platform::TextRange range);
std::optional<QRectF> selectedTextBounds(const Platform::AXUIElement &element);
// "AXSharedCharacterRange" as the host gives it, not normalised.
std::optional<Platform::TextRange> sharedCharacterRange(const Platform::AXUIElement &element);
std::optional<int64_t> lineNumberForLocation(const Platform::AXUIElement &element, int64_t location);
std::optional<Platform::TextRange> rangeForLineAt(const Platform::AXUIElement &element, int64_t index);
std::optional<Platform::AXAttributedString> attributedTextValue(const Platform::AXUIElement &element,
                                                                Platform::TextRange range);
// The range as rich-text (RTF) bytes.
std::optional<QByteArray> richTextValue(const Platform::AXUIElement &element, Platform::TextRange range);
// "AXValue" as plain text; "" when it is neither text nor attributed text.
QString plainTextValue(const Platform::AXUIElement &element);
// The same span with a non-negative length.
Platform::TextRange normalizedRange(Platform::TextRange range);

}  // namespace AccessibilityExtensions
