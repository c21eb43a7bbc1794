#pragma once

#include "Orthova_for_Desktop/AITools/CoreToolCardState.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"

namespace Orthova {

// The sentences of the proposal card's content: the list of the two AI-tools contents, the
// one sentence of the paraphrasing content, none for any other.
SentenceRangeList toolCardSentences();

// Writes the card's suggestion over the sentences it was made from, in a task on the main
// actor, after the card's apply analytics; logs and does nothing without a proposal or
// sentences. A failed write is logged and leaves the card as it is.
void applySuggestion(CoreToolCardState &state);

// Puts exactly the suggestion on the clipboard, records the card's copy analytics and clears
// the proposal card; logs and does nothing without a proposal.
void copySuggestionToClipboard(CoreToolCardState &state);

}  // namespace Orthova
