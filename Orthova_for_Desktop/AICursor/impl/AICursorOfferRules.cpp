#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferRules.h"

namespace Orthova {

namespace {
// The settled selection's length; 0 without one.
int64_t offerRulesLength(const OfferSnapshot &snapshot) {
    return snapshot.settledRange ? snapshot.settledRange->length : 0;
}

bool offerRulesGrammarSized(const OfferSnapshot &snapshot) {
    const int64_t length = offerRulesLength(snapshot);
    return snapshot.settledRange && length >= 10 && length <= 1000;
}
}  // namespace

bool AICursorOfferRules::useAIOnPaste(const OfferSnapshot &snapshot) {
    return snapshot.isEligible && snapshot.holdsPendingPaste && snapshot.pasteContextCurrent &&
           snapshot.pasteConfirmedUsable;
}

bool AICursorOfferRules::humanizer(const OfferSnapshot &snapshot) {
    return snapshot.isMacOS26OrLater && snapshot.isTavrin && snapshot.holdsPendingPaste &&
           snapshot.pasteContextCurrent && snapshot.pasteConfirmedUsable;
}

bool AICursorOfferRules::grammarCheck(const OfferSnapshot &snapshot) {
    const bool hasSelection = snapshot.settledRange && offerRulesLength(snapshot) > 0;
    if (!snapshot.currentlyVisible) {
        if (!hasSelection || !snapshot.toolboxAvailable || !snapshot.isMacOS26OrLater ||
            !offerRulesGrammarSized(snapshot) || !snapshot.isTavrin || snapshot.overlappingIssueCount < 3)
            return false;
        return snapshot.checkingFinished;
    }
    if (!snapshot.isSettled)
        return hasSelection || snapshot.hasLiveSelection;
    return hasSelection && snapshot.isMacOS26OrLater && offerRulesGrammarSized(snapshot) && snapshot.isTavrin;
}

bool AICursorOfferRules::useAI(const OfferSnapshot &snapshot) {
    const bool hasSelection = snapshot.settledRange && offerRulesLength(snapshot) > 0;
    if (snapshot.currentlyVisible)
        return (hasSelection || snapshot.hasLiveSelection) && !snapshot.isScrolling && !snapshot.isDraggingWindow;
    if (snapshot.isMacOS26OrLater && snapshot.isTavrin && offerRulesGrammarSized(snapshot) &&
        (!snapshot.checkingFinished || snapshot.overlappingIssueCount >= 3))
        return false;
    return snapshot.isEligible && hasSelection && snapshot.toolboxAvailable;
}

}  // namespace Orthova
