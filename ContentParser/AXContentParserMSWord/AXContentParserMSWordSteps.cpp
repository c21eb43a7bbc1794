// The page-level steps of the word processor's parser: footnotes, table-of-contents texts,
// table cells, headers and footers, and what is removed from a page's main text.
#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/TextSearch_p.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
// Footnote parts sit at most this many levels below their footnote group.
constexpr int footnoteDepth = 3;

const QString addInDescription = QStringLiteral("addin");
const QString tableOfContentsDescription = QStringLiteral("toc");

// Removes the ranges of the part's parsed text, ascending and without overlaps, one after
// another, each where it lies once the ones before it are gone.
void removeRanges(TextPart &part, const std::vector<TextRange> &ranges) {
    int64_t removed = 0;
    for (const TextRange &range : ranges) {
        const int64_t lower = range.location - removed;
        part.replaceParsedText(lower, lower + range.length, QString());
        removed += range.length;
    }
}

std::vector<TextRange> literalOccurrences(const QString &text, const QString &needle) {
    std::vector<TextRange> found;
    for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + needle.size()))
        found.push_back(TextRange{at, needle.size()});
    return found;
}

void parseTableCells(const AXUIElement &table, AXTreeWalkGuard &guard,
                     const std::function<TextPart(const AXUIElement &)> &makePart, QList<TextPart> &parts) {
    if (!guard.enter(table))
        return;
    for (const AXUIElement &row : children(table)) {
        if (!hasRole(row, AXRoles::row))
            continue;
        for (const AXUIElement &cell : elements(row, AXRoles::cell, 0, 1)) {
            const std::optional<AXUIElement> group = firstDescendant(cell, AXRoles::group);
            if (!group)
                continue;
            if (const std::optional<AXUIElement> nested = firstDescendant(*group, AXRoles::table))
                parseTableCells(*nested, guard, makePart, parts);
            else if (const std::optional<AXUIElement> textArea = firstDescendant(*group, AXRoles::textArea))
                parts.append(makePart(*textArea));
        }
    }
    guard.leave();
}
}  // namespace

std::optional<AXContentParserMSWord::Footnote> AXContentParserMSWord::parseFootnote(const AXUIElement &child,
                                                                                    const QString &role) const {
    if (role != AXRoles::group)
        return std::nullopt;
    const std::optional<AXUIElement> numberArea = firstDescendant(child, AXRoles::textArea);
    if (!numberArea)
        return std::nullopt;
    const std::optional<AXElementAtDepth> textGroup = firstDescendant(child, AXRoles::group, 0, footnoteDepth, true);
    const std::optional<AXUIElement> textArea =
        textGroup ? firstDescendant(textGroup->element, AXRoles::textArea) : std::nullopt;
    if (!textArea)
        return std::nullopt;
    const std::optional<QString> numberText = value(*numberArea);
    if (!numberText || !m_footnoteRegex->matchesAnywhere(*numberText))
        return std::nullopt;
    const std::optional<AXElementAtDepth> label = firstDescendant(child, AXRoles::staticText, 0, footnoteDepth, true);
    const bool isAddIn = label && axDescription(label->element) == addInDescription;
    return Footnote{*numberText, *textArea, isAddIn};
}

std::optional<QString> AXContentParserMSWord::parseTableOfContents(const AXUIElement &child,
                                                                   const QString &role) const {
    if (role != AXRoles::staticText || axDescription(child) != tableOfContentsDescription)
        return std::nullopt;
    QString text = m_localizedDynamicFieldName + QLatin1Char(' ');
    for (const AXUIElement &link : elements(child, AXRoles::link, 0, 1))
        if (const std::optional<QString> description = axDescription(link))
            text += *description;
    return text;
}

QList<TextPart> AXContentParserMSWord::parseTable(const AXUIElement &table) const {
    QList<TextPart> parts;
    AXTreeWalkGuard guard("parseTable(_:)");
    parseTableCells(
        table, guard, [this](const AXUIElement &textArea) { return auxiliaryPart(textArea, false); }, parts);
    return parts;
}

void AXContentParserMSWord::addTableDescriptions(const std::vector<AXUIElement> &tables) {
    for (const AXUIElement &table : tables)
        if (const std::optional<QString> description = axDescription(table); description && !description->isEmpty())
            m_tableDescriptions.insert(*description);
}

void AXContentParserMSWord::removeTableDescriptions(TextPart &part) const {
    // A fixed order, so that descriptions holding one another give the same text every time.
    QStringList descriptions(m_tableDescriptions.begin(), m_tableDescriptions.end());
    std::ranges::sort(descriptions);
    for (const QString &description : descriptions)
        removeRanges(part, literalOccurrences(part.parsedText(), description));
}

void AXContentParserMSWord::removeStripTexts(const QStringList &stripTexts, TextPart &part) const {
    for (const QString &stripText : stripTexts)
        if (const std::optional<TextRange> found =
                detail::firstOccurrenceIgnoringCaseAndDiacritics(part.parsedText(), stripText))
            removeRanges(part, {*found});
}

void AXContentParserMSWord::removeFootnotes(const QStringList &footnotesNumbers, TextPart &part) const {
    // Where each number text matched; one that matched more than once stays.
    std::map<QString, std::vector<TextRange>> matched;
    const QString &text = part.parsedText();
    for (const TextRange &match : m_footnoteRegex->matches(text)) {
        const QString matchedText = text.mid(match.location, match.length);
        if (footnotesNumbers.contains(matchedText))
            matched[matchedText].push_back(match);
    }
    std::vector<TextRange> single;
    for (const auto &[number, ranges] : matched)
        if (ranges.size() == 1)
            single.push_back(ranges.front());
    std::ranges::sort(single, {}, &TextRange::location);
    removeRanges(part, single);
}

std::optional<TextPart> AXContentParserMSWord::parseHeaderFooter(const AXUIElement &group) const {
    const std::optional<AXUIElement> textArea = firstDescendant(group, AXRoles::textArea);
    if (!textArea)
        return std::nullopt;
    const QString text = stringValue(*textArea);
    if (text.isEmpty())
        return std::nullopt;
    TextPart part(*textArea, text, std::nullopt, 0, 0, std::nullopt, TextPartType::block, textPartSeparators());
    removeRanges(part, m_dynamicNumberedFieldRegex->matches(text));
    return part;
}

TextPart AXContentParserMSWord::auxiliaryPart(const AXUIElement &textArea, bool useAbsoluteBoundsSelectionRange) const {
    return TextPart(textArea, std::nullopt, std::nullopt, 0, 0, std::nullopt, TextPartType::block, textPartSeparators(),
                    useAbsoluteBoundsSelectionRange);
}

}  // namespace ContentParser
