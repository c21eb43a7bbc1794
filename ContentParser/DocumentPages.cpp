#include "ContentParser/DocumentPages_p.h"

#include "AccessibilityExtensions/AXRoles.h"
#include "AccessibilityExtensions/AXUIElementTree.h"

using namespace Platform;
using namespace AccessibilityExtensions;

namespace ContentParser::detail {

std::optional<AXUIElement> enclosingOrFirstLayoutArea(const AXUIElement &element) {
    if (std::optional<AXUIElement> around = closestAncestor(element, AXRoles::layoutArea))
        return around;
    return firstDescendant(element, AXRoles::layoutArea);
}

void endDocumentWithBlock(QList<ParsedTree::Page> &pages, const TextPartSeparators &separators) {
    if (pages.isEmpty() || pages.last().main.isEmpty())
        return;
    ParsedTree::Page last;
    last.main = pages.last().main;
    last.main.last().changeType(TextPartType::block, separators);
    last.auxiliaries = pages.last().auxiliaries;
    pages.last() = std::move(last);
}

}  // namespace ContentParser::detail
