#include "Orthova_for_Desktop/AITools/CoreToolCardActions.h"

#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/UserSelectionHelper.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Tasks/MainActor.h"

namespace Orthova {

namespace {
const Platform::Logger &coreToolCardActionsLog() { return appLogger(u"CoreToolCardState"); }
}  // namespace

SentenceRangeList toolCardSentences() {
    const ActiveProposal active = ProposalCardState::shared()->activeProposal.value();
    if (const SentenceRangeList *list = active.sentenceRanges())
        return *list;
    SentenceRangeList sentences;
    if (const std::shared_ptr<SentenceRange> sentence = active.paraphrasingSentence())
        sentences.append(sentence);
    return sentences;
}

void applySuggestion(CoreToolCardState &state) {
    static constexpr const char *function = "applySuggestion()";
    const SentenceRangeList sentences = toolCardSentences();
    const CoreToolStatus status = state.status.value();
    if (status.kind != CoreToolStatus::Kind::proposal) {
        coreToolCardActionsLog().error("%s > no text to apply", function);
        return;
    }
    const std::optional<Platform::TextRange> range = combinedRange(sentences);
    if (!range) {
        coreToolCardActionsLog().error("%s > no text to apply", function);
        return;
    }
    state.trackAppliedSuggestion();
    Platform::startOnMainActor(
        [suggestion = status.suggestion, input = status.inputText, range = *range]() -> QCoro::Task<void> {
            try {
                co_await CorrectionHelper::shared()->apply(suggestion, input, range);
                coreToolCardActionsLog().info("%s > applied translation replacements successfully", function);
            } catch (const CorrectionError &error) {
                coreToolCardActionsLog().error("%s > failed to apply translation replacements: %{public}@", function,
                                               error.description());
            }
        });
}

void copySuggestionToClipboard(CoreToolCardState &state) {
    const CoreToolStatus status = state.status.value();
    if (status.kind != CoreToolStatus::Kind::proposal) {
        coreToolCardActionsLog().error("%s > suggestion text is nil", "copySuggestionToClipboard()");
        return;
    }
    Platform::Pasteboard::general().setString(status.suggestion);
    state.trackCopiedSuggestion();
    ProposalCardState::shared()->clearActiveProposal();
}

}  // namespace Orthova
