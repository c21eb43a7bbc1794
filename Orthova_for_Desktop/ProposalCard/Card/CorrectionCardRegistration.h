#pragma once

namespace Orthova {

class ProposalCardContent;

// The correction card lists 3 replacements, the recommendation card 1.
inline constexpr int correctionCardSuggestionLimit = 3;
inline constexpr int recommendationCardSuggestionLimit = 1;

// Registers the correction card and the recommendation card as the content of their kinds.
void registerCorrectionCards(ProposalCardContent &content);

}  // namespace Orthova
