#pragma once

#include "ContentParser/ParsedTree.h"
#include "Platform/Tasks/Cancellation.h"

#include <optional>

namespace ContentParser {

// A parser turns a host application's focused element into a parsed tree. Parsers are
// synchronous and run on their caller's thread; every read is a blocking request to the host.
class AXContentParser {
public:
    explicit AXContentParser(TextPartSeparators separators) : m_textPartSeparators(std::move(separators)) {}
    virtual ~AXContentParser() = default;

    const TextPartSeparators &textPartSeparators() const { return m_textPartSeparators; }

    // The element's text as parts. Parsers of long documents stop early, with what they have,
    // once the token is cancelled.
    virtual ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                             const Platform::CancellationToken &token = {}) = 0;
    // One page parsed again; by default an empty page.
    virtual ParsedTree::Page parseSingle(const Platform::AXUIElement &element,
                                         const std::optional<ParsedTree::Page> &previous,
                                         const std::optional<QString> &textValue, std::optional<TextPartType> type);

    // Where the next part's element range starts: the end of the last part's, 0 for none.
    static int64_t elementRangeEnd(const QList<TextPart> &parts);
    // Where the next part's parsed range starts: the end of the last part's, 0 for none.
    static int64_t parsedRangeEnd(const QList<TextPart> &parts);

private:
    TextPartSeparators m_textPartSeparators;
};

}  // namespace ContentParser
