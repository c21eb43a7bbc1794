#pragma once

#include "ContentParser/AXContentParser.h"
#include "ContentParser/ParsedTree.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <optional>

namespace Orthova {

// The word processor's last parse with only the page that holds the element parsed again, the
// later pages moved by the change in its length. Nothing when the whole document has to be
// parsed: the page cannot be found or numbered, the tree is not one main part per page, or a
// neighbouring page changed too. Main actor.
std::optional<ContentParser::ParsedTree> updatedWordPage(ContentParser::AXContentParser &parser,
                                                         const Platform::AXUIElement &element,
                                                         const ContentParser::ParsedTree &previous);

}  // namespace Orthova
