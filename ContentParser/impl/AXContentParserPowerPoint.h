#pragma once

#include "ContentParser/AXContentParser.h"

namespace ContentParser {

// The presentation application's slide: one auxiliary group per text box of the slide's layout
// area, no main parts. Not in the parser table; it waits to be wired in.
class AXContentParserPowerPoint : public AXContentParser {
public:
    explicit AXContentParserPowerPoint(TextPartSeparators separators);

    ParsedTree parse(const Platform::AXUIElement &element, const QString &appIdentifier,
                     const Platform::CancellationToken &token = {}) override;
    // The slide around or below the element as one page; an empty page without a layout area or
    // text boxes, or once the token is cancelled.
    ParsedTree::Page parseSlide(const Platform::AXUIElement &element,
                                const Platform::CancellationToken &token = {}) const;
};

}  // namespace ContentParser
