#pragma once

#include "ContentParser/AXContentParser.h"

namespace ContentParser {

// The page-layout application's document ("com.apple.iWork.Pages", "com.apple.Pages"): one
// document text cut into laid-out pages by each page text area's shared character range, in
// UTF-16 units. Text before the first and after the last laid-out page becomes invisible pages
// of its own, so the whole text is checked. Holds nothing but its separators.
class AXContentParserPages : public AXContentParser {
public:
    explicit AXContentParserPages(TextPartSeparators separators);

    // The pages of the layout area around the element; one page without parts outside one.
    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The pages of a layout area, in order; none without a document text area.
    QList<ParsedTree::Page> parseTree(const Platform::AXUIElement &layoutArea);
    // One AXPage; `textValue` is the document text (else the main text area's value) and
    // `type` is not used. An empty page when the page's range lies outside the text.
    ParsedTree::Page parseSingle(const Platform::AXUIElement &element, const std::optional<ParsedTree::Page> &previous,
                                 const std::optional<QString> &textValue, std::optional<TextPartType> type) override;
    // The cells of one table, one part per text area with text.
    QList<TextPart> parseTable(const Platform::AXUIElement &table) const;

private:
    // The parsed text of a host text: line breaks as line feeds, U+FFFC as the placeholder
    // separator; these changes are not edits.
    QString cleaned(const QString &text) const;
    // A visible block part for a text area with text; nothing for an empty one.
    std::optional<TextPart> auxiliaryPart(const Platform::AXUIElement &textArea) const;
    ParsedTree::Page invisiblePage(const Platform::AXUIElement &textArea, const QString &text, int64_t location,
                                   TextPartType type) const;
};

}  // namespace ContentParser
