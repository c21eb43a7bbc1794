#include "Orthova_for_Desktop/AITools/impl/CoreToolsMenuRows.h"

#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"

namespace Orthova::CoreToolsMenuRows {

int proposalCountInSelection() {
    const std::shared_ptr<SentenceRange> combined =
        ProposalCardState::shared()->activeProposal.value().combinedSentenceRange();
    if (!combined)
        return 0;
    const Checker::ProposalCounts available = Checker::shared()->proposalCounts(*combined).first;
    return available.style + available.punctuation + available.grammar + available.other;
}

bool selectionHasSeveralSentences() {
    // value() is a copy: keep it while its sentences are read.
    const ActiveProposal active = ProposalCardState::shared()->activeProposal.value();
    const SentenceRangeList *sentences = active.sentenceRanges();
    return sentences && sentences->size() > 1;
}

int rowCount() { return availableGrammarFixTool() && proposalCountInSelection() > 0 ? 4 : 3; }

}  // namespace Orthova::CoreToolsMenuRows
