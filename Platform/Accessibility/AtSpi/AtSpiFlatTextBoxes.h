#pragma once

#include <QRectF>

#include <optional>

namespace Platform {

// What a toolkit tells of a range whose box it answers without height. KDE's editor component
// (KTextEditor 5.103: KWrite, Kate) answers every character's box with no height and moved
// right by its line-number border's width, though the line's top, the widths and the element's
// own extents are right.
struct AtSpiFlatTextFacts {
    QRectF answered;  // the range on one line, as the toolkit placed it: no height
    QRectF element;   // the element's own extents
    // The box of the first character of the range's line, as the toolkit placed it.
    std::optional<QRectF> lineStart;
    // The distance from the line's top to the next line's top (else from the line before's).
    std::optional<double> lineSpacing;
    int characters = 1;  // in the range; none for a caret
    // The mean width of the characters of the range's line, as the toolkit placed them.
    std::optional<double> lineAdvance;
};

// The range's box on the screen. Its line starts at the element's left edge, so the box moves
// left by the distance of the line's first character from that edge (none when that character
// lies left of it: a line scrolled sideways). It is as high as the line spacing, else (a text
// of one line) about as high as a line of characters that wide: 2.2 times the mean width of the
// line's characters, so that every range of a line gets one bottom edge whatever the rounding
// of its own widths (without it the range's, a caret's line start character's). The monospace
// fonts editors use draw lines 1.9 to 2.2 times as high as their advance.
QRectF placeFlatTextBox(const AtSpiFlatTextFacts &facts);

}  // namespace Platform
