#include "Platform/Accessibility/Simulated/impl/SimulatedTextLayout.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
constexpr char16_t lineSeparator = 0x2028;

bool endsLine(QChar character) { return character == u'\n' || character == QChar(lineSeparator); }
}  // namespace

SimulatedTextLayout::SimulatedTextLayout(const QString &text, const QRectF &frame, QSizeF cell, double scrollOffset)
    : m_length(text.size()), m_frame(frame.normalized()), m_cell(cell), m_scrollOffset(scrollOffset) {
    const int64_t columns =
        cell.width() > 0 ? std::max<int64_t>(1, int64_t(std::floor(m_frame.width() / cell.width()))) : 1;
    int64_t start = 0;
    int64_t usedColumns = 0;
    for (int64_t index = 0; index < m_length; ++index) {
        const QChar character = text[index];
        if (endsLine(character)) {
            m_lines.push_back({start, index + 1});
            start = index + 1;
            usedColumns = 0;
            continue;
        }
        const bool breakFollows = character == u'\r' && index + 1 < m_length && text[index + 1] == u'\n';
        if (breakFollows)
            continue;
        if (usedColumns == columns) {
            m_lines.push_back({start, index});
            start = index;
            usedColumns = 0;
        }
        ++usedColumns;
    }
    m_lines.push_back({start, m_length});
}

std::size_t SimulatedTextLayout::lineOf(int64_t index) const {
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), index,
                                        [](int64_t value, const Line &line) { return value < line.start; });
    return std::size_t(after - m_lines.begin()) - 1;
}

QRectF SimulatedTextLayout::cells(std::size_t line, int64_t firstColumn, int64_t columnCount) const {
    return QRectF(m_frame.x() + double(firstColumn) * m_cell.width(),
                  m_frame.y() + double(line) * m_cell.height() - m_scrollOffset, double(columnCount) * m_cell.width(),
                  m_cell.height());
}

std::optional<QRectF> SimulatedTextLayout::bounds(TextRange range) const {
    if (range.location < 0 || range.length < 0 || range.location > m_length - range.length)
        return std::nullopt;
    if (range.length == 0) {
        const std::size_t line = lineOf(range.location);
        return cells(line, range.location - m_lines[line].start, 0);
    }
    const int64_t last = range.location + range.length - 1;
    const std::size_t firstLine = lineOf(range.location);
    const std::size_t lastLine = lineOf(last);
    QRectF united;
    for (std::size_t line = firstLine; line <= lastLine; ++line) {
        const int64_t from = std::max(range.location, m_lines[line].start);
        const int64_t to = std::min(last, m_lines[line].end - 1);
        const QRectF part = cells(line, from - m_lines[line].start, to - from + 1);
        united = line == firstLine ? part : united.united(part);
    }
    return united;
}

std::optional<int64_t> SimulatedTextLayout::lineForIndex(int64_t index) const {
    if (index < 0 || index > m_length)
        return std::nullopt;
    return int64_t(lineOf(index));
}

std::optional<TextRange> SimulatedTextLayout::rangeForLine(int64_t line) const {
    if (line < 0 || line >= int64_t(m_lines.size()))
        return std::nullopt;
    const Line &found = m_lines[std::size_t(line)];
    return TextRange{found.start, found.end - found.start};
}

TextRange SimulatedTextLayout::visibleCharacterRange() const {
    std::optional<int64_t> start;
    int64_t end = 0;
    for (std::size_t line = 0; line < m_lines.size(); ++line) {
        const QRectF row = cells(line, 0, 0);
        if (row.top() >= m_frame.top() && row.bottom() <= m_frame.bottom()) {
            start = start.value_or(m_lines[line].start);
            end = m_lines[line].end;
        }
    }
    return start ? TextRange{*start, end - *start} : TextRange{};
}

}  // namespace Platform
