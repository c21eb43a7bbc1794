#pragma once

// Steps the page-by-page parsers of documents and slides share.

#include "ContentParser/ParsedTree.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <QList>

#include <optional>

namespace ContentParser::detail {

// The element itself or its nearest AXLayoutArea ancestor; failing that, its first AXLayoutArea
// descendant.
std::optional<Platform::AXUIElement> enclosingOrFirstLayoutArea(const Platform::AXUIElement &element);

// The document's text ends a block: the last main part of the last page becomes block, and that
// page is replaced by one with a new id. Nothing changes without pages or main parts there.
void endDocumentWithBlock(QList<ParsedTree::Page> &pages, const TextPartSeparators &separators);

// A page with a new id and no parts.
inline ParsedTree::Page emptyPage() { return ParsedTree::Page{}; }

}  // namespace ContentParser::detail
