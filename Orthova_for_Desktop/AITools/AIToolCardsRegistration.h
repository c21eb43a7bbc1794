#pragma once

namespace Orthova {

class ProposalCardContent;

// The proposal card's contents for an AI tool (its card) and for the AI-tools paraphrasing
// (the paraphrasing card pinned to the content's mode).
void registerAIToolCards(ProposalCardContent &content);

}  // namespace Orthova
