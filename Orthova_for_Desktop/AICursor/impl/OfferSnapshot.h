#pragma once

#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/Accessibility/TextRange.h"

#include <optional>

namespace Orthova {

// The situation an offer's rule decides on. Each builder fills what its rule reads and leaves
// the rest false, nothing or 0.
struct OfferSnapshot {
    // Set by the offer lifecycle: the offer is visible and still at the range it was shown at.
    bool currentlyVisible = false;
    bool proposalCardOpen = false;
    bool isEligible = false;
    // The AI tools can act on the selection.
    bool toolboxAvailable = false;
    bool isScrolling = false;
    bool isDraggingWindow = false;
    // The paste session holds a paste not yet used.
    bool holdsPendingPaste = false;
    // The held paste still belongs to the focused field and application.
    bool pasteContextCurrent = false;
    bool pasteConfirmedUsable = false;
    bool isMacOS26OrLater = false;
    // The sibling brand; false in every builder.
    bool isTavrin = false;
    // The selection when it is settled.
    std::optional<Platform::TextRange> settledRange;
    int overlappingIssueCount = 0;
    bool checkingFinished = false;
    bool isSettled = false;
    // A selection of at least one character, settled or not.
    bool hasLiveSelection = false;
};

// Neither checking nor split into sentences only.
bool isCheckingFinished(const Checker::Status &status);

// The checker's issues that overlap the element range by at least one character, once the
// range is mapped onto the parsed text; 0 for no range or one that does not map.
int overlappingIssueCount(const std::optional<Platform::TextRange> &elementRange);

}  // namespace Orthova
