#pragma once

#include "Platform/Accessibility/TextRange.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

// Fixed-cell layout of an element's text, as a host would draw it in the element's frame:
// every character takes one cell; lines end after LF, CR LF and U+2028, and wrap when the
// frame's width is full. The scroll offset moves the text up by that many points.
class SimulatedTextLayout {
public:
    SimulatedTextLayout(const QString &text, const QRectF &frame, QSizeF cell, double scrollOffset);

    int64_t length() const { return m_length; }
    // The union of the cells of the range over its lines; a caret-wide rectangle for an empty
    // range. Nothing when the range leaves the text.
    std::optional<QRectF> bounds(TextRange range) const;
    std::optional<int64_t> lineForIndex(int64_t index) const;
    // The line's characters, its break characters included.
    std::optional<TextRange> rangeForLine(int64_t line) const;
    // The characters of the lines that lie wholly inside the frame.
    TextRange visibleCharacterRange() const;

private:
    struct Line {
        int64_t start;
        int64_t end;  // one past its last character, break characters included
    };

    std::size_t lineOf(int64_t index) const;
    QRectF cells(std::size_t line, int64_t firstColumn, int64_t columnCount) const;

    std::vector<Line> m_lines;
    int64_t m_length;
    QRectF m_frame;
    QSizeF m_cell;
    double m_scrollOffset;
};

}  // namespace Platform
