#pragma once

#include <memory>

namespace Orthova {

class CorrectionCardActions;
class ProposalCardContent;

// The correction card lists 3 replacements, the recommendation card 1.
inline constexpr int correctionCardSuggestionLimit = 3;
inline constexpr int recommendationCardSuggestionLimit = 1;

// Registers the correction card and the recommendation card as the content of their kinds,
// their rows acting through actions.
void registerCorrectionCards(ProposalCardContent &content, std::shared_ptr<const CorrectionCardActions> actions);

}  // namespace Orthova
