#pragma once

#include "ContentParser/TextPart.h"
#include "Platform/Accessibility/TextRange.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orthova {

// Translations between the parsed text and the element texts of a list of text parts, taken
// in their given order. Ranges count UTF-16 units. Any thread.

// A range of the element's text and the parts it was mapped through.
struct ElementRangeAndTextParts {
    Platform::TextRange elementRange;
    QList<ContentParser::TextPart> textParts;
};

// The element range a parsed range covers: its start mapped in the part holding the start,
// its end in the first part holding the end (the walk stops there), and every part met on the
// way. (0, 0) without parts for an empty list; nothing when the start or the end lies in no
// part, since such a range cannot be written over.
std::optional<ElementRangeAndTextParts> elementRangeAndTextParts(Platform::TextRange parsedRange,
                                                                 const QList<ContentParser::TextPart> &parts);

// The parts an element range touches, up to the one that holds its end; a part that ends
// where the range ends counts.
QList<ContentParser::TextPart> textParts(Platform::TextRange elementRange, const QList<ContentParser::TextPart> &parts);

// Where the text occurs in the joined element texts closest to the range's location (the
// earlier one on a tie; overlapping occurrences count), with the text's length; the range
// itself when the text is empty or does not occur.
Platform::TextRange nearestOccurrence(const QString &text, Platform::TextRange around,
                                      const QList<ContentParser::TextPart> &parts);

}  // namespace Orthova
