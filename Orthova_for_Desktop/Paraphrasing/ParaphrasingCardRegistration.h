#pragma once

namespace Orthova {

class ProposalCardContent;

// Registers the paraphrasing card as the content for a sentence to paraphrase: each build
// makes a new card state, which loads that sentence's rewrites once.
void registerParaphrasingCard(ProposalCardContent &content);

}  // namespace Orthova
