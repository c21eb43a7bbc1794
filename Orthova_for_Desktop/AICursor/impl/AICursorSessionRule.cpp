#include "Orthova_for_Desktop/AICursor/impl/AICursorSessionRule.h"

#include <algorithm>

namespace Orthova {

using Platform::TextRange;

AICursorSessionRule::Decision AICursorSessionRule::decide(const QList<ProviderFact> &facts,
                                                          std::optional<AICursorProviderKind> currentID,
                                                          const Decision &applied,
                                                          std::optional<TextRange> selectionRange,
                                                          bool selectionSettled, bool checkingFinished) {
    const auto offer =
        std::find_if(facts.begin(), facts.end(), [](const ProviderFact &fact) { return fact.isVisible; });
    const bool hasOffer = offer != facts.end();
    const std::optional<TextRange> &locked = applied.lockedRange;
    if (!currentID)
        return hasOffer ? Decision{offer->id, offer->sessionRange, false} : Decision{};
    if (hasOffer) {
        if (offer->id == *currentID)
            return {currentID, offer->sessionRange ? offer->sessionRange : locked, false};
        const auto active =
            std::find_if(facts.begin(), facts.end(), [&](const ProviderFact &fact) { return fact.id == *currentID; });
        if (active != facts.end() && active->isVisible && locked && active->sessionRange == locked)
            return {currentID, locked, false};
        return {offer->id, offer->sessionRange, false};
    }
    const bool holdable =
        *currentID == AICursorProviderKind::useAI || *currentID == AICursorProviderKind::proactiveFixGrammar;
    if (holdable && locked && selectionRange && (selectionRange == locked || !selectionSettled || !checkingFinished))
        return {currentID, locked, true};
    return {};
}

bool AICursorSessionRule::isFreshShow(std::optional<AICursorProviderKind> previousID,
                                      std::optional<TextRange> previousRange, const Decision &decision) {
    return decision.activeID && !decision.isHold &&
           (decision.activeID != previousID || decision.lockedRange != previousRange);
}

}  // namespace Orthova
