#include "Orthova_for_Desktop/Checker/impl/WordPageUpdate.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTree.h"
#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"
#include "Orthova_for_Desktop/AXMonitoring/WordHelper.h"

namespace Orthova {

using ContentParser::AXContentParserMSWord;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using Platform::AXUIElement;
using Platform::TextRange;

namespace {

// The page's index from the digits of its main text area's description ("Page 3": 2).
std::optional<qsizetype> pageIndex(const AXUIElement &pageGroup) {
    const std::optional<AXUIElement> mainGroup =
        AXContentParserMSWord::headerMainFooterFromPageGroup(pageGroup).mainGroup;
    const std::optional<AXUIElement> textArea =
        mainGroup ? AccessibilityExtensions::firstDescendant(*mainGroup, QStringLiteral("AXTextArea")) : std::nullopt;
    const QString description =
        textArea ? AccessibilityExtensions::axDescription(*textArea).value_or(QString()) : QString();
    QString digits;
    for (const QChar character : description) {
        if (character.isDigit())
            digits.append(character);
    }
    bool isNumber = false;
    const qsizetype number = digits.toLongLong(&isNumber);
    return isNumber && number >= 1 ? std::optional(number - 1) : std::nullopt;
}

std::optional<QList<TextPart>> oneMainPartPerPage(const QList<ParsedTree::Page> &pages) {
    QList<TextPart> parts;
    for (const ParsedTree::Page &page : pages) {
        if (page.main.size() != 1)
            return std::nullopt;
        parts.append(page.main.front());
    }
    return parts;
}

void moveBy(TextPart &part, int64_t elementDelta, int64_t parsedDelta) {
    const TextRange element = part.elementRange();
    part.setElementRange(TextRange{element.location + elementDelta, element.length});
    const TextRange parsed = part.parsedRange();
    part.setParsedRange(TextRange{parsed.location + parsedDelta, parsed.length});
}

}  // namespace

std::optional<ParsedTree> updatedWordPage(ContentParser::AXContentParser &parser, const AXUIElement &element,
                                          const ParsedTree &previous) {
    QList<ParsedTree::Page> pages = previous.pages();
    const std::optional<AXUIElement> pageGroup = AXContentParserMSWord::pageGroup(element);
    // -1: no page group, or its page number cannot be read.
    const qsizetype at = pageGroup ? pageIndex(*pageGroup).value_or(-1) : -1;
    const std::optional<QList<TextPart>> mainParts = oneMainPartPerPage(pages);
    if (at < 0 || !mainParts || at >= pages.size() || WordHelper::checkForChangeInPages(at, *mainParts))
        return std::nullopt;

    const bool isLast = at == pages.size() - 1;
    const std::optional<ParsedTree::Page> before = at > 0 ? std::optional(pages[at - 1]) : std::nullopt;
    ParsedTree::Page page = parser.parseSingle(
        *pageGroup, before, std::nullopt, isLast ? std::optional(ContentParser::TextPartType::block) : std::nullopt);
    if (page.main.size() != 1)
        return std::nullopt;
    const TextPart &old = (*mainParts)[at];
    const TextPart &fresh = page.main.front();
    // Element and parsed texts may change by different amounts when the page holds edits.
    const int64_t elementDelta = fresh.elementRange().length - old.elementRange().length;
    const int64_t parsedDelta = fresh.parsedRange().length - old.parsedRange().length;
    pages[at] = std::move(page);
    for (qsizetype later = at + 1; later < pages.size(); ++later) {
        for (TextPart &part : pages[later].main)
            moveBy(part, elementDelta, parsedDelta);
    }
    return ParsedTree(ParsedTree::recalculateParsedRanges(pages));
}

}  // namespace Orthova
