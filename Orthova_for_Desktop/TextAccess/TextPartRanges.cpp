#include "Orthova_for_Desktop/TextAccess/TextPartRanges.h"

#include <cstdlib>

namespace Orthova {

using ContentParser::TextPart;
using Platform::TextRange;

std::optional<ElementRangeAndTextParts> elementRangeAndTextParts(TextRange parsedRange, const QList<TextPart> &parts) {
    if (parts.isEmpty())
        return ElementRangeAndTextParts{TextRange{0, 0}, {}};
    const int64_t start = parsedRange.location;
    const int64_t end = parsedRange.location + parsedRange.length;
    std::optional<int64_t> elementStart;
    std::optional<int64_t> elementEnd;
    QList<TextPart> touched;
    for (const TextPart &part : parts) {
        const int64_t p = part.parsedRange().location;
        const int64_t q = p + part.parsedRange().length;
        const bool holdsStart = p <= start && start < q;
        if ((start <= p && p < end) || holdsStart)
            touched.append(part);
        if (holdsStart)
            elementStart = part.elementRange(TextRange{start, 1}).location;
        if (p <= end && end <= q) {
            elementEnd = part.elementRange(TextRange{end, 0}).location;
            break;
        }
    }
    if (!elementStart || !elementEnd)
        return std::nullopt;
    return ElementRangeAndTextParts{TextRange{*elementStart, *elementEnd - *elementStart}, touched};
}

QList<TextPart> textParts(TextRange elementRange, const QList<TextPart> &parts) {
    const int64_t start = elementRange.location;
    const int64_t end = elementRange.location + elementRange.length;
    QList<TextPart> touched;
    for (const TextPart &part : parts) {
        const int64_t p = part.elementRange().location;
        const int64_t q = p + part.elementRange().length;
        if ((start <= p && p < end) || q == end || (p <= start && start < q))
            touched.append(part);
        if (p <= end && end <= q)
            break;
    }
    return touched;
}

TextRange nearestOccurrence(const QString &text, TextRange around, const QList<TextPart> &parts) {
    QString joined;
    for (const TextPart &part : parts)
        joined += part.elementText();
    if (text.isEmpty() || joined.isEmpty())
        return around;
    std::optional<qsizetype> best;
    for (qsizetype found = joined.indexOf(text, 0, Qt::CaseSensitive); found >= 0;
         found = joined.indexOf(text, found + 1, Qt::CaseSensitive)) {
        if (!best || std::llabs(found - around.location) < std::llabs(*best - around.location))
            best = found;
    }
    return best ? TextRange{*best, text.size()} : around;
}

}  // namespace Orthova
