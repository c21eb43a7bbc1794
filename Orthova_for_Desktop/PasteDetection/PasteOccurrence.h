#pragma once

#include <QStringView>

#include <optional>

namespace PasteDetection {

// A span of UTF-16 units in a text.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// Where the pasted text lies in the field after an edit that inserted `edited`: the first
// occurrence that covers the edited span, else the first that overlaps it, else the edited span
// itself. Each stage looks for the exact units first, then, when the pasted text holds line
// breaks, for a match that takes CR, LF and CR LF for one another.
TextSpan locatePaste(QStringView pasted, QStringView field, TextSpan edited);

std::optional<TextSpan> findOccurrenceCovering(QStringView pasted, QStringView field, TextSpan edited);
std::optional<TextSpan> findOccurrenceOverlapping(QStringView pasted, QStringView field, TextSpan edited);

// The position in the field after pasted matched at start, where a line break (CR, LF or CR LF)
// of either text matches any line break of the other; nothing at the first difference or when
// the field ends first.
std::optional<qsizetype> matchIgnoringLineBreakKind(QStringView pasted, QStringView field, qsizetype start);

}  // namespace PasteDetection
