#include "ContentParser/AXContentParser.h"

namespace ContentParser {

ParsedTree::Page AXContentParser::parseSingle(const Platform::AXUIElement &, const std::optional<ParsedTree::Page> &,
                                              const std::optional<QString> &, std::optional<TextPartType>) {
    return ParsedTree::Page{};
}

int64_t AXContentParser::elementRangeEnd(const QList<TextPart> &parts) {
    if (parts.isEmpty())
        return 0;
    const Platform::TextRange last = parts.last().elementRange();
    return last.location + last.length;
}

int64_t AXContentParser::parsedRangeEnd(const QList<TextPart> &parts) {
    if (parts.isEmpty())
        return 0;
    const Platform::TextRange last = parts.last().parsedRange();
    return last.location + last.length;
}

}  // namespace ContentParser
