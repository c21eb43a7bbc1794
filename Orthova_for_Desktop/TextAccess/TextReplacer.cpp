#include "Orthova_for_Desktop/TextAccess/TextReplacer.h"

#include "AccessibilityExtensions/AXUIElementAttributes.h"
#include "AccessibilityExtensions/AXUIElementTextMarkers.h"

namespace Orthova {

using namespace Platform;

std::optional<TextRange> TextReplacer::selectionRange(const CorrectionProposal &proposal, const AXUIElement &element) {
    if (!proposal.textPart)
        return std::nullopt;
    const ContentParser::TextPart &part = *proposal.textPart;
    const TextRange range{
        part.useRelativeTextSelectionRange() ? proposal.locationInElement : proposal.absoluteElementLocation,
        proposal.totalElementLength};
    if (AccessibilityExtensions::role(part.element()) == u"AXStaticText" &&
        AccessibilityExtensions::role(element) == u"AXWebArea") {
        if (const auto converted = AccessibilityExtensions::absoluteRange(part.element(), range, element))
            return converted;
    }
    return range;
}

}  // namespace Orthova
