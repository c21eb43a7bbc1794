#include "ContentParser/AXContentParserMSWord/AXContentParserMSWord.h"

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

}  // namespace ContentParser
