#pragma once

#include "Orthova_for_Desktop/AICursor/impl/OfferSnapshot.h"

namespace Orthova {

// Whether each offer is due in the situation: pure functions of the snapshot.
struct AICursorOfferRules {
    // Use AI on a paste: eligible, with a current paste the tools can act on.
    static bool useAIOnPaste(const OfferSnapshot &snapshot);
    // The proactive humanizer: the same paste, for the sibling brand on the newer system only.
    static bool humanizer(const OfferSnapshot &snapshot);
    // The proactive grammar check: a settled selection of 10 to 1000 characters with at least
    // three issues, for the sibling brand on the newer system only.
    static bool grammarCheck(const OfferSnapshot &snapshot);
    // Use AI on the selection; leaves to the grammar check what it may take.
    static bool useAI(const OfferSnapshot &snapshot);
};

}  // namespace Orthova
