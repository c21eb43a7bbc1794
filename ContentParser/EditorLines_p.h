#pragma once

// What the rich-text editor parsers (note editor, chat composers) share about their lines.

#include "Platform/Accessibility/AXUIElement.h"

namespace ContentParser::detail {

// Whether the line group is a code block line ("ql-code-block" among its DOM classes) or a
// quotation (block-quote level above 0). Reads the classes, the level and the subrole in one
// request; missing attributes mean neither.
bool isCodeOrQuoteLine(const Platform::AXUIElement &lineGroup);

// True for an element whose role is AXGroup and that has no children.
bool isEmptyGroup(const Platform::AXUIElement &element);

}  // namespace ContentParser::detail
