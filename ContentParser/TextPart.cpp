#include "ContentParser/TextPart.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/GraphemeClusters_p.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <algorithm>
#include <ranges>

using namespace Platform;
using AccessibilityExtensions::operationName;

namespace ContentParser {

namespace {
QString boundsText(int64_t lower, int64_t upper) { return QStringLiteral("%1..<%2").arg(lower).arg(upper); }
}  // namespace

QString normalizeControlCharacters(const QString &text) {
    QString normalized = text;
    const std::vector<qsizetype> boundaries = detail::graphemeClusterBoundaries(text);
    for (std::size_t index = 0; index + 1 < boundaries.size(); ++index) {
        const qsizetype start = boundaries[index];
        if (boundaries[index + 1] - start != 1)
            continue;
        switch (text[start].unicode()) {
        case 0x000B:
            normalized[start] = QChar(0x000A);
            break;
        case 0x001E:
            normalized[start] = QLatin1Char('-');
            break;
        case 0x001F:
            normalized[start] = QChar(0x00AD);
            break;
        default:
            break;
        }
    }
    return normalized;
}

TextPart::TextPart(const AXUIElement &element, const std::optional<QString> &elementText,
                   const std::optional<QString> &parsedText, int64_t elementLocation, int64_t parsedLocation,
                   const std::optional<QString> &elementRole, TextPartType type, const TextPartSeparators &separators,
                   bool useAbsoluteBoundsSelectionRange, bool useRelativeTextSelectionRange, bool isVisible)
    : m_element(element),
      m_separator(separators.separator(type)),
      m_type(type),
      m_useAbsoluteBoundsSelectionRange(useAbsoluteBoundsSelectionRange),
      m_useRelativeTextSelectionRange(useRelativeTextSelectionRange),
      m_isVisible(isVisible) {
    if (elementRole) {
        m_elementRole = elementRole;
        m_elementText = elementText ? *elementText : AccessibilityExtensions::stringValue(element);
    } else if (elementText) {
        m_elementRole = AccessibilityExtensions::role(element);
        m_elementText = *elementText;
    } else {
        const AccessibilityExtensions::AXValueAndRole read = AccessibilityExtensions::valueAndRole(element);
        m_elementRole = read.role;
        m_elementText = read.value;
    }
    m_parsedText = normalizeControlCharacters(parsedText.value_or(m_elementText) + m_separator);
    m_elementRange = TextRange{elementLocation, m_elementText.size()};
    m_parsedRange = TextRange{parsedLocation, m_parsedText.size()};
}

void TextPart::changeType(TextPartType type, const TextPartSeparators &separators) {
    if (type == m_type)
        return;
    const std::vector<qsizetype> boundaries = detail::graphemeClusterBoundaries(m_parsedText);
    const qsizetype clusterCount = qsizetype(boundaries.size()) - 1;
    const qsizetype kept =
        std::max<qsizetype>(clusterCount - detail::graphemeClusterCount(separators.separator(m_type)), 0);
    m_separator = separators.separator(type);
    m_parsedText = m_parsedText.left(boundaries[std::size_t(kept)]) + m_separator;
    m_parsedRange.length = m_parsedText.size();
    m_type = type;
}

void TextPart::replaceParsedText(int64_t lower, int64_t upper, const QString &replacement) {
    const int64_t end = m_parsedText.size();
    if (upper > end || lower < 0 || lower > upper)
        contentParserLogger(u"TextPart")
            .error("%s > range %s is out of bounds %s", operationName("replaceParsedText(at:with:)"),
                   boundsText(lower, upper), boundsText(0, end));
    // A range that starts outside the text is a caller's mistake with no place to put the text.
    if (lower < 0 || lower > std::min(upper, end))
        return;
    upper = std::min(upper, end);
    const Edit edit(TextRange{lower, upper - lower}, replacement.size());
    m_editLog.append(edit);
    m_parsedText.replace(qsizetype(lower), qsizetype(upper - lower), replacement);
    m_parsedRange.length += edit.delta;
}

void TextPart::replaceTextBeforeSeparator(const QString &replacement) {
    const std::vector<qsizetype> boundaries = detail::graphemeClusterBoundaries(m_parsedText);
    const qsizetype clusterCount = qsizetype(boundaries.size()) - 1;
    const qsizetype separatorClusters = detail::graphemeClusterCount(m_separator);
    const qsizetype separatorStart =
        clusterCount < separatorClusters ? 0 : boundaries[std::size_t(clusterCount - separatorClusters)];
    replaceParsedText(0, separatorStart, replacement);
}

TextRange TextPart::elementRange(TextRange parsedRange) const {
    int64_t start = std::max<int64_t>(parsedRange.location - m_parsedRange.location, 0);
    // Capped at the whole parsed text, not at what remains after the start.
    int64_t length = std::min<int64_t>(parsedRange.length, m_parsedText.size());
    for (const Edit &edit : std::views::reverse(m_editLog)) {
        const int64_t end = start + length;
        const int64_t replacementEnd = edit.originalRange.location + edit.replacementLength;
        if (edit.originalRange.location >= end)
            continue;
        if (start >= replacementEnd) {
            start -= edit.delta;
            continue;
        }
        length = std::max<int64_t>(edit.originalRange.location - start, 0) + edit.originalRange.length +
                 std::max<int64_t>(end - replacementEnd, 0);
        start = std::min(start, edit.originalRange.location);
    }
    return TextRange{start + m_elementRange.location, length};
}

TextRange TextPart::elementSpan(TextRange treeSpan) const {
    const int64_t lower = std::max(treeSpan.location, m_parsedRange.location);
    const int64_t upper = std::min(treeSpan.location + treeSpan.length, m_parsedRange.location + m_parsedRange.length);
    return elementRange(TextRange{lower, std::max<int64_t>(upper - lower, 0)});
}

bool TextPart::endsBlockAt(int64_t treeLocation) const {
    return m_type == TextPartType::block &&
           treeLocation == m_parsedRange.location + m_parsedText.size() - m_separator.size();
}

TextRange TextPart::parsedRange(TextRange elementRange) const {
    int64_t start = std::max<int64_t>(elementRange.location - m_elementRange.location, 0);
    int64_t length = std::min<int64_t>(elementRange.length, m_elementText.size());
    for (const Edit &edit : m_editLog) {
        const int64_t end = start + length;
        const int64_t originalEnd = edit.originalRange.location + edit.originalRange.length;
        if (edit.originalRange.location >= end)
            continue;
        if (start >= originalEnd) {
            start += edit.delta;
            continue;
        }
        length = std::max<int64_t>(edit.originalRange.location - start, 0) + edit.replacementLength +
                 std::max<int64_t>(end - originalEnd, 0);
        start = std::min(start, edit.originalRange.location);
    }
    return TextRange{start + m_parsedRange.location, length};
}

QString TextPart::description() const {
    return m_elementRole.value_or(QStringLiteral("nil")) + QLatin1Char(' ') + m_type.rawValue() +
           QStringLiteral(", Text: {<private>}, Range e:") + m_elementRange.description() + QStringLiteral(" p:") +
           m_parsedRange.description();
}

bool TextPart::operator==(const TextPart &other) const {
    return m_useAbsoluteBoundsSelectionRange == other.m_useAbsoluteBoundsSelectionRange &&
           m_useRelativeTextSelectionRange == other.m_useRelativeTextSelectionRange &&
           m_elementRange == other.m_elementRange && m_parsedRange == other.m_parsedRange && m_type == other.m_type &&
           m_parsedText == other.m_parsedText && m_elementText == other.m_elementText;
}

size_t qHash(const TextPart &part, size_t seed) noexcept {
    return qHashMulti(seed, part.parsedText(), part.elementText(), part.parsedRange().location,
                      part.parsedRange().length, part.elementRange().location, part.elementRange().length,
                      part.type().rawValue(), part.useAbsoluteBoundsSelectionRange(),
                      part.useRelativeTextSelectionRange());
}

std::optional<PartIndices> partsCovering(const QList<TextPart> &parts, TextRange treeSpan) {
    int64_t end = 0;
    if (treeSpan.location < 0 || treeSpan.length < 0 ||
        __builtin_add_overflow(treeSpan.location, treeSpan.length, &end))
        return std::nullopt;
    std::optional<PartIndices> covered;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const TextRange range = parts[index].parsedRange();
        if (!covered) {
            if (treeSpan.location < range.location || treeSpan.location >= range.location + range.length)
                continue;
            covered = PartIndices{index, index};
        }
        covered->last = index;
        if (end <= range.location + range.length)
            return covered;
        if (index + 1 < parts.size() && parts[index + 1].parsedRange().location >= end)
            return covered;
    }
    return std::nullopt;
}

}  // namespace ContentParser
