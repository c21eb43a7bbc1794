#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXTreeWalkGuard.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/DocumentPages_p.h"
#include "ContentParser/TextSearch_p.h"
#include "ContentParser/impl/ContentParserLog.h"

#include <algorithm>
#include <functional>
#include <map>

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserMSWordLog() { return contentParserLogger(u"AXContentParserMSWord"); }

// Tables inside a page group sit at most this many levels below it.
constexpr int wordTableDepth = 2;

bool isCandidateGroup(const AXUIElement &child) {
    if (!hasRole(child, AXRoles::group))
        return false;
    return !elements(child, AXRoles::textArea, 0, 1).empty();
}

// A text box is a group holding a layout item with a text area.
std::optional<AXUIElement> textBoxTextArea(const AXUIElement &child, const QString &childRole) {
    if (childRole != AXRoles::group)
        return std::nullopt;
    const std::optional<AXUIElement> item = firstDescendant(child, AXRoles::layoutItem);
    return item ? firstDescendant(*item, AXRoles::textArea) : std::nullopt;
}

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

AXContentParserMSWord::AXContentParserMSWord(TextPartSeparators separators, QString localizedDynamicFieldName)
    : AXContentParser(std::move(separators)),
      m_localizedDynamicFieldName(std::move(localizedDynamicFieldName)),
      m_footnoteRegex(std::make_unique<IcuRegex>(QStringLiteral(" \\d{1,3}\\b"))),
      // The name comes from a translation: escaped, so it can neither widen the pattern nor
      // keep it from compiling.
      m_dynamicNumberedFieldRegex(std::make_unique<IcuRegex>(
          QStringLiteral("\\b") + detail::escapedForPattern(m_localizedDynamicFieldName) + QStringLiteral(" \\d?"))) {}

AXContentParserMSWord::~AXContentParserMSWord() = default;

ParsedTree AXContentParserMSWord::parse(const AXUIElement &element, const QString &, const CancellationToken &token) {
    return ParsedTree(parseTree(element, token));
}

QList<ParsedTree::Page> AXContentParserMSWord::parseTree(const AXUIElement &element, const CancellationToken &token) {
    const char *operation = "parseTree(of:)";
    m_tableDescriptions.clear();
    const std::optional<AXUIElement> layoutArea = detail::enclosingOrFirstLayoutArea(element);
    if (!layoutArea) {
        axContentParserMSWordLog().error("%s > could not find AXLayoutArea for %{public}s", operationName(operation),
                                         role(element).value_or(QStringLiteral("nil")));
        return {};
    }
    const std::vector<AXUIElement> pageGroups = children(*layoutArea);
    if (pageGroups.empty()) {
        axContentParserMSWordLog().error("%s > no page groups found", operationName(operation));
        return {};
    }
    // Every page is cleaned of the descriptions of all tables, later pages' included.
    for (const AXUIElement &group : pageGroups) {
        if (token.isCancelled())
            return {};
        addTableDescriptions(elements(group, AXRoles::table, 0, wordTableDepth));
    }
    QList<ParsedTree::Page> pages;
    for (const AXUIElement &group : pageGroups) {
        if (token.isCancelled())
            return {};
        const std::optional<ParsedTree::Page> previous = pages.isEmpty() ? std::nullopt : std::optional(pages.last());
        ParsedTree::Page page = parseSingle(group, previous, std::nullopt, std::nullopt);
        if (page.isEmpty()) {
            axContentParserMSWordLog().error("%s > could not parse page", operationName(operation));
            continue;
        }
        pages.append(std::move(page));
    }
    detail::endDocumentWithBlock(pages, textPartSeparators());
    return pages;
}

ParsedTree::Page AXContentParserMSWord::parseSingle(const AXUIElement &element,
                                                    const std::optional<ParsedTree::Page> &previous,
                                                    const std::optional<QString> &textValue,
                                                    std::optional<TextPartType> type) {
    const PageGroup split = headerMainFooterFromPageGroup(element);
    if (!split.mainGroup) {
        axContentParserMSWordLog().error("%s > no main content found",
                                         operationName("parseSingle(element:previous:textValue:type:)"));
        return detail::emptyPage();
    }
    const std::optional<AXUIElement> mainTextArea = firstDescendant(*split.mainGroup, AXRoles::textArea);
    if (!mainTextArea)
        return detail::emptyPage();
    const QString pageText = textValue ? *textValue : stringValue(*mainTextArea);
    if (pageText.isEmpty())
        return detail::emptyPage();

    const std::optional<TextRange> sharedRange = sharedCharacterRange(*mainTextArea);
    const TextPartType mainType = type.value_or(sharedRange ? TextPartType::inline_ : TextPartType::block);
    const int64_t parsedLocation = previous ? parsedRangeEnd(previous->main) : 0;
    TextPart main(*mainTextArea, pageText, std::nullopt, sharedRange ? sharedRange->location : 0, parsedLocation,
                  std::nullopt, mainType, textPartSeparators(), true);

    MainGroupContents contents;
    for (const AXUIElement &child : children(*split.mainGroup)) {
        const std::optional<QString> childRole = role(child);
        if (!childRole)
            continue;
        if (*childRole == AXRoles::table) {
            contents.tables.push_back(child);
        } else if (std::optional<Footnote> footnote = parseFootnote(child, *childRole)) {
            contents.footnotes.push_back(std::move(*footnote));
        } else if (std::optional<AXUIElement> textBox = textBoxTextArea(child, *childRole)) {
            contents.textBoxes.push_back(*textBox);
        } else if (std::optional<QString> stripText = parseTableOfContents(child, *childRole)) {
            contents.stripTexts.append(*stripText);
        }
    }

    QList<QList<TextPart>> auxiliaries;
    for (const AXUIElement &textBox : contents.textBoxes)
        auxiliaries.append({auxiliaryPart(textBox, true)});
    for (const AXUIElement &table : contents.tables)
        for (const TextPart &cell : parseTable(table))
            auxiliaries.append({cell});

    addTableDescriptions(contents.tables);
    removeTableDescriptions(main);
    removeStripTexts(contents.stripTexts, main);
    QStringList numbers;
    for (const Footnote &footnote : contents.footnotes)
        numbers.append(footnote.numberText);
    removeFootnotes(numbers, main);
    for (const Footnote &footnote : contents.footnotes)
        if (!footnote.isAddIn)
            auxiliaries.append({auxiliaryPart(footnote.textArea, false)});

    if (split.headerGroup)
        if (std::optional<TextPart> header = parseHeaderFooter(*split.headerGroup))
            auxiliaries.prepend({*header});
    if (split.footerGroup)
        if (std::optional<TextPart> footer = parseHeaderFooter(*split.footerGroup))
            auxiliaries.append({*footer});

    ParsedTree::Page page;
    page.main = {main};
    page.auxiliaries = std::move(auxiliaries);
    return page;
}

AXContentParserMSWord::PageGroup AXContentParserMSWord::headerMainFooterFromPageGroup(const AXUIElement &pageGroup) {
    std::vector<AXUIElement> candidates;
    for (const AXUIElement &child : children(pageGroup))
        if (isCandidateGroup(child))
            candidates.push_back(child);
    if (candidates.empty()) {
        axContentParserMSWordLog().error("%s > encountered empty page",
                                         operationName("headerMainFooterFromPageGroup(_:)"));
        return {};
    }
    if (candidates.size() < 3)
        return PageGroup{std::nullopt, candidates.front(), std::nullopt};
    return PageGroup{candidates[0], candidates[1], candidates.back()};
}

std::optional<AXUIElement> AXContentParserMSWord::pageGroup(const AXUIElement &containing) {
    return closestAncestor(containing, std::nullopt, [](const AXUIElement &candidate) {
        const std::optional<AXUIElement> above = parent(candidate);
        return above && hasRole(*above, AXRoles::layoutArea);
    });
}

// The page-level steps of the word processor's parser: footnotes, table-of-contents texts,
// table cells, headers and footers, and what is removed from a page's main text.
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
