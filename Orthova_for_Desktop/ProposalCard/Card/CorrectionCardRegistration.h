#pragma once

#include <memory>

namespace Orthova {

class CorrectionHelper;
class EditorAssistantController;
class ProposalCardContent;
class ProposalCardController;

// The correction card lists 3 replacements, the recommendation card 1.
inline constexpr int correctionCardSuggestionLimit = 3;
inline constexpr int recommendationCardSuggestionLimit = 1;

// What the correction cards' rows act on: the helper that writes and ignores, the card they
// hide, the assistant "more" opens.
struct CorrectionCardNeighbours {
    std::shared_ptr<CorrectionHelper> helper;
    std::shared_ptr<ProposalCardController> card;
    std::shared_ptr<EditorAssistantController> assistant;
};

// Registers the correction card and the recommendation card as the content of their kinds,
// their rows acting on the neighbours.
void registerCorrectionCards(ProposalCardContent &content, CorrectionCardNeighbours neighbours);

}  // namespace Orthova
