#include "Orthova_for_Desktop/PasteDetection/PasteOccurrence.h"

#include <algorithm>
#include <functional>

namespace PasteDetection {

namespace {
bool isLineBreakUnit(QChar unit) { return unit == u'\r' || unit == u'\n'; }

// Steps over one line break at index: CR LF counts as one.
qsizetype afterLineBreak(QStringView text, qsizetype index) {
    return text[index] == u'\r' && index + 1 < text.size() && text[index + 1] == u'\n' ? index + 2 : index + 1;
}

qsizetype lineBreakUnitCount(QStringView text) { return std::count_if(text.begin(), text.end(), isLineBreakUnit); }

// The first exact occurrence, searched from `from` on, that accepted takes.
std::optional<TextSpan> firstLiteral(QStringView pasted, QStringView field, qsizetype from, qsizetype lastStart,
                                     const std::function<bool(qsizetype)> &accepted) {
    for (qsizetype found = field.indexOf(pasted, from); found >= 0 && found <= lastStart;
         found = field.indexOf(pasted, found + 1)) {
        if (accepted(found))
            return TextSpan{found, pasted.size()};
    }
    return std::nullopt;
}
}  // namespace

std::optional<qsizetype> matchIgnoringLineBreakKind(QStringView pasted, QStringView field, qsizetype start) {
    qsizetype p = 0;
    qsizetype f = start;
    while (p < pasted.size()) {
        if (f >= field.size())
            return std::nullopt;
        if (isLineBreakUnit(pasted[p])) {
            if (!isLineBreakUnit(field[f]))
                return std::nullopt;
            p = afterLineBreak(pasted, p);
            f = afterLineBreak(field, f);
        } else {
            if (pasted[p] != field[f])
                return std::nullopt;
            ++p;
            ++f;
        }
    }
    return f;
}

std::optional<TextSpan> findOccurrenceCovering(QStringView pasted, QStringView field, TextSpan edited) {
    const qsizetype editEnd = edited.end();
    // An occurrence that starts before editEnd - |pasted| cannot reach the edit's end.
    if (auto found = firstLiteral(pasted, field, std::max<qsizetype>(0, editEnd - pasted.size()), edited.start,
                                  [&](qsizetype at) { return at <= edited.start && at + pasted.size() >= editEnd; }))
        return found;
    if (lineBreakUnitCount(pasted) == 0)
        return std::nullopt;
    const qsizetype width = pasted.size() + lineBreakUnitCount(pasted);
    for (qsizetype at = std::max<qsizetype>(0, editEnd - width); at <= std::min(field.size(), edited.start); ++at) {
        const std::optional<qsizetype> end = matchIgnoringLineBreakKind(pasted, field, at);
        if (end && *end >= editEnd)
            return TextSpan{at, *end - at};
    }
    return std::nullopt;
}

std::optional<TextSpan> findOccurrenceOverlapping(QStringView pasted, QStringView field, TextSpan edited) {
    const qsizetype editEnd = edited.end();
    if (auto found = firstLiteral(pasted, field, std::max<qsizetype>(0, edited.start - pasted.size() + 1), editEnd - 1,
                                  [&](qsizetype at) { return at < editEnd && at + pasted.size() > edited.start; }))
        return found;
    if (lineBreakUnitCount(pasted) == 0)
        return std::nullopt;
    const qsizetype width = pasted.size() + lineBreakUnitCount(pasted);
    for (qsizetype at = std::max<qsizetype>(0, edited.start - width + 1); at <= std::min(field.size(), editEnd - 1);
         ++at) {
        const std::optional<qsizetype> end = matchIgnoringLineBreakKind(pasted, field, at);
        if (end && *end > edited.start)
            return TextSpan{at, *end - at};
    }
    return std::nullopt;
}

TextSpan locatePaste(QStringView pasted, QStringView field, TextSpan edited) {
    if (const std::optional<TextSpan> covering = findOccurrenceCovering(pasted, field, edited))
        return *covering;
    if (const std::optional<TextSpan> overlapping = findOccurrenceOverlapping(pasted, field, edited))
        return *overlapping;
    return edited;
}

}  // namespace PasteDetection
