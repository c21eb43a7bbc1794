#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"

#include "Orthova_for_Desktop/Seams/Checker.h"

namespace Orthova {

namespace {

// The checker's sentence with the same range; null when the latest check has none.
std::shared_ptr<SentenceRange> latestSentence(const SentenceRangeList &latest, const SentenceRange &shown) {
    for (const auto &sentence : latest)
        if (sentence->range == shown.range)
            return sentence;
    return nullptr;
}

// Each sentence replaced by the checker's one of equal range; sentences the check lost stay.
SentenceRangeList refreshed(const SentenceRangeList &shown, const SentenceRangeList &latest) {
    SentenceRangeList result;
    for (const auto &sentence : shown) {
        const auto replacement = latestSentence(latest, *sentence);
        result.append(replacement ? replacement : sentence);
    }
    return result;
}

}  // namespace

DesktopProposalCardState::DesktopProposalCardState(std::shared_ptr<Checker> checker) : m_checker(std::move(checker)) {}

void DesktopProposalCardState::refreshActiveProposal() {
    const ActiveProposal shown = activeProposal.value();
    const std::shared_ptr<Checker> &checker = m_checker;
    switch (shown.kind()) {
    case ActiveProposal::Case::correction:
        if (const auto latest = checker->correctionProposal(shown.correctionProposal()->id()))
            showCorrection(*latest);
        else
            clearActiveProposal();
        return;
    case ActiveProposal::Case::paraphrasing:
        if (const auto latest = latestSentence(checker->sentenceRanges().value(), *shown.paraphrasingSentence()))
            showParaphrasing(latest);
        return;
    case ActiveProposal::Case::coreToolsMenu:
        showCoreToolsMenu(refreshed(*shown.sentenceRanges(), checker->sentenceRanges().value()), shown.tool());
        return;
    case ActiveProposal::Case::coreToolParaphrasing:
        showCoreToolParaphrasing(refreshed(*shown.sentenceRanges(), checker->sentenceRanges().value()), *shown.mode());
        return;
    case ActiveProposal::Case::none:
    case ActiveProposal::Case::mailSmartReply:
        return;
    }
}

void DesktopProposalCardState::clearActiveProposal() { setIfChanged(ActiveProposal::none()); }

bool DesktopProposalCardState::showsCorrection(const CorrectionProposal &proposal) const {
    return activeProposal.value().showsCorrection(proposal);
}

void DesktopProposalCardState::showCorrection(const CorrectionProposal &proposal) {
    if (!showsCorrection(proposal))
        activeProposal.set(ActiveProposal::correction(proposal));
}

void DesktopProposalCardState::showParaphrasing(std::shared_ptr<SentenceRange> sentence) {
    if (!activeProposal.value().showsSentence(sentence))
        activeProposal.set(ActiveProposal::paraphrasing(std::move(sentence)));
}

void DesktopProposalCardState::showCoreToolsMenu(SentenceRangeList sentences, std::optional<ToolDefinition> tool) {
    setIfChanged(ActiveProposal::coreToolsMenu(std::move(sentences), std::move(tool)));
}

void DesktopProposalCardState::showCoreToolParaphrasing(SentenceRangeList sentences, ParaphrasingMode mode) {
    setIfChanged(ActiveProposal::coreToolParaphrasing(std::move(sentences), std::move(mode)));
}

void DesktopProposalCardState::setIfChanged(ActiveProposal value) {
    if (!(activeProposal.value() == value))
        activeProposal.set(std::move(value));
}

}  // namespace Orthova

#include "moc_DesktopProposalCardState.cpp"
