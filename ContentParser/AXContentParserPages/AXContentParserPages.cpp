#include "ContentParser/AXContentParserPages/AXContentParserPages.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextRanges.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "AccessibilityExtensions/AccessibilityLog.h"
#include "ContentParser/DocumentPages_p.h"
#include "ContentParser/TextSearch_p.h"
#include "ContentParser/impl/ContentParserLog.h"

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser {

namespace {
const Logger &axContentParserPagesLog() { return contentParserLogger(u"AXContentParserPages"); }

const QString pageRole = QStringLiteral("AXPage");
// Pages, tables and group text areas sit at most this many levels below their container.
constexpr int nestingDepth = 2;
// Cell text areas sit at most this many levels below their row.
constexpr int cellDepth = 5;

bool isPosition(int64_t position, const QString &text) { return position >= 0 && position <= text.size(); }

QList<QList<TextPart>> appendGroup(QList<QList<TextPart>> groups, const QList<TextPart> &group) {
    if (!group.isEmpty())
        groups.append(group);
    return groups;
}
}  // namespace

AXContentParserPages::AXContentParserPages(TextPartSeparators separators) : AXContentParser(std::move(separators)) {}

ParsedTree AXContentParserPages::parse(const AXUIElement &element, const QString &, const CancellationToken &) {
    const std::optional<AXUIElement> layoutArea = closestAncestor(element, AXRoles::layoutArea);
    if (!layoutArea)
        return ParsedTree(QList<TextPart>(), {}, {});
    return ParsedTree(parseTree(*layoutArea));
}

QList<ParsedTree::Page> AXContentParserPages::parseTree(const AXUIElement &layoutArea) {
    const std::vector<AXUIElement> pageElements = elements(layoutArea, pageRole, 0, nestingDepth);
    const std::optional<AXUIElement> documentArea = firstDescendant(layoutArea, AXRoles::textArea);
    if (!documentArea) {
        axContentParserPagesLog().error("❌ %s > could not find text", operationName("parseTree(of:)"));
        return {};
    }
    const QString documentText = stringValue(*documentArea);
    QList<ParsedTree::Page> pages;
    for (std::size_t index = 0; index < pageElements.size(); ++index) {
        const std::optional<AXUIElement> textArea = firstDescendant(pageElements[index], AXRoles::textArea);
        if (!textArea)
            continue;
        const TextRange range = sharedCharacterRange(*textArea).value_or(TextRange{0, 0});
        const int64_t end = range.location + range.length;
        const bool isLast = index + 1 == pageElements.size();
        const bool reachesEnd = !isLast || end >= documentText.size();
        const std::optional<ParsedTree::Page> previous = pages.isEmpty() ? std::nullopt : std::optional(pages.last());
        if (ParsedTree::Page page = parseSingle(pageElements[index], previous, documentText, std::nullopt);
            !page.isEmpty())
            pages.append(std::move(page));
        if (index == 0 && range.location != 0 && isPosition(range.location, documentText))
            pages.prepend(invisiblePage(*textArea, documentText.left(range.location), 0, TextPartType::inline_));
        if (!reachesEnd && isPosition(end, documentText) && end < documentText.size())
            pages.append(invisiblePage(*textArea, documentText.mid(end), end, TextPartType::block));
    }
    detail::endDocumentWithBlock(pages, textPartSeparators());
    return pages;
}

ParsedTree::Page AXContentParserPages::parseSingle(const AXUIElement &element,
                                                   const std::optional<ParsedTree::Page> &previous,
                                                   const std::optional<QString> &textValue,
                                                   std::optional<TextPartType>) {
    std::optional<AXUIElement> mainTextArea;
    QList<TextPart> textBoxes;
    QList<TextPart> extraTextAreas;
    QList<TextPart> groupTextAreas;
    for (const AXUIElement &child : children(element)) {
        const std::optional<QString> childRole = role(child);
        if (!childRole)
            continue;
        if (*childRole == AXRoles::textArea) {
            if (!mainTextArea)
                mainTextArea = child;
            else if (std::optional<TextPart> part = auxiliaryPart(child))
                extraTextAreas.append(*part);
        } else if (*childRole == AXRoles::layoutItem) {
            if (const std::optional<AXUIElement> textArea = firstDescendant(child, AXRoles::textArea))
                if (std::optional<TextPart> part = auxiliaryPart(*textArea))
                    textBoxes.append(*part);
        } else if (*childRole == AXRoles::group) {
            for (const AXUIElement &textArea : elements(child, AXRoles::textArea, 0, nestingDepth))
                if (std::optional<TextPart> part = auxiliaryPart(textArea))
                    groupTextAreas.append(*part);
        }
    }
    if (!mainTextArea)
        return detail::emptyPage();

    const QString text = textValue ? *textValue : stringValue(*mainTextArea);
    const TextRange range = sharedCharacterRange(*mainTextArea).value_or(TextRange{0, 0});
    if (range.length < 0 || !isPosition(range.location, text) || !isPosition(range.location + range.length, text)) {
        axContentParserPagesLog().error("❌ %s > could not get text for page",
                                        operationName("parseSingle(element:previous:textValue:type:)"));
        return detail::emptyPage();
    }
    const QString pageText = text.mid(range.location, range.length);
    const int64_t parsedLocation =
        previous && !previous->main.isEmpty() ? parsedRangeEnd(previous->main) : range.location;
    ParsedTree::Page page;
    page.main = {TextPart(*mainTextArea, pageText, cleaned(pageText), range.location, parsedLocation, std::nullopt,
                          TextPartType::inline_, textPartSeparators(), true)};
    page.auxiliaries = appendGroup(appendGroup({}, textBoxes), extraTextAreas);
    for (const AXUIElement &table : elements(element, AXRoles::table, 0, nestingDepth))
        for (const TextPart &cell : parseTable(table))
            page.auxiliaries.append({cell});
    page.auxiliaries = appendGroup(std::move(page.auxiliaries), groupTextAreas);
    return page;
}

QList<TextPart> AXContentParserPages::parseTable(const AXUIElement &table) const {
    QList<TextPart> cells;
    for (const AXUIElement &child : children(table)) {
        if (hasRole(child, AXRoles::column))
            continue;
        for (const AXUIElement &textArea : elements(child, AXRoles::textArea, 0, cellDepth))
            if (std::optional<TextPart> part = auxiliaryPart(textArea))
                cells.append(*part);
    }
    return cells;
}

QString AXContentParserPages::cleaned(const QString &text) const {
    return detail::lineBreaksRegex()
        .replacingMatches(text, QStringLiteral("\n"))
        .replace(QChar(0xFFFC), textPartSeparators().placeholder);
}

std::optional<TextPart> AXContentParserPages::auxiliaryPart(const AXUIElement &textArea) const {
    const QString text = stringValue(textArea);
    if (text.isEmpty())
        return std::nullopt;
    return TextPart(textArea, text, cleaned(text), 0, 0, std::nullopt, TextPartType::block, textPartSeparators());
}

ParsedTree::Page AXContentParserPages::invisiblePage(const AXUIElement &textArea, const QString &text, int64_t location,
                                                     TextPartType type) const {
    ParsedTree::Page page;
    page.main = {TextPart(textArea, text, cleaned(text), location, location, std::nullopt, type, textPartSeparators(),
                          true, false, false)};
    return page;
}

}  // namespace ContentParser
