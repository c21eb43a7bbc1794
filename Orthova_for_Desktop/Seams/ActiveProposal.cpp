#include "Orthova_for_Desktop/Seams/ActiveProposal.h"

#include "Platform/ValueCoding/Overloaded.h"

#include <algorithm>

namespace Orthova {

using Platform::Overloaded;

namespace {

bool sameRangeAndBounds(const std::shared_ptr<SentenceRange> &shown, const std::shared_ptr<SentenceRange> &given) {
    return shown->range == given->range && shown->bounds() == given->bounds();
}

}  // namespace

ActiveProposal ActiveProposal::coreToolsMenu(SentenceRangeList sentences, std::optional<ToolDefinition> tool) {
    return ActiveProposal(CoreToolsMenu{std::move(sentences), std::move(tool)});
}

ActiveProposal ActiveProposal::coreToolParaphrasing(SentenceRangeList sentences, ParaphrasingMode mode) {
    return ActiveProposal(CoreToolParaphrasing{std::move(sentences), std::move(mode)});
}

ActiveProposal ActiveProposal::correction(CorrectionProposal proposal) { return ActiveProposal(std::move(proposal)); }

ActiveProposal ActiveProposal::paraphrasing(std::shared_ptr<SentenceRange> sentence) {
    return ActiveProposal(Paraphrasing{std::move(sentence)});
}

ActiveProposal ActiveProposal::mailSmartReply() { return ActiveProposal(MailSmartReply{}); }

ActiveProposal::Case ActiveProposal::kind() const {
    return std::visit(
        Overloaded{[](const None &) { return Case::none; }, [](const CoreToolsMenu &) { return Case::coreToolsMenu; },
                   [](const CoreToolParaphrasing &) { return Case::coreToolParaphrasing; },
                   [](const CorrectionProposal &) { return Case::correction; },
                   [](const Paraphrasing &) { return Case::paraphrasing; },
                   [](const MailSmartReply &) { return Case::mailSmartReply; }},
        m_value);
}

const CorrectionProposal *ActiveProposal::correctionProposal() const {
    return std::get_if<CorrectionProposal>(&m_value);
}

std::shared_ptr<SentenceRange> ActiveProposal::paraphrasingSentence() const {
    const auto *paraphrasing = std::get_if<Paraphrasing>(&m_value);
    return paraphrasing ? paraphrasing->sentence : nullptr;
}

const SentenceRangeList *ActiveProposal::sentenceRanges() const {
    if (const auto *menu = std::get_if<CoreToolsMenu>(&m_value))
        return &menu->sentences;
    if (const auto *paraphrasing = std::get_if<CoreToolParaphrasing>(&m_value))
        return &paraphrasing->sentences;
    return nullptr;
}

std::optional<ToolDefinition> ActiveProposal::tool() const {
    const auto *menu = std::get_if<CoreToolsMenu>(&m_value);
    return menu ? menu->tool : std::nullopt;
}

std::optional<ParaphrasingMode> ActiveProposal::mode() const {
    const auto *paraphrasing = std::get_if<CoreToolParaphrasing>(&m_value);
    return paraphrasing ? std::optional(paraphrasing->mode) : std::nullopt;
}

bool operator==(const ActiveProposal &lhs, const ActiveProposal &rhs) {
    using Self = ActiveProposal;
    if (lhs.m_value.index() != rhs.m_value.index())
        return false;
    if (const auto *a = std::get_if<Self::CoreToolsMenu>(&lhs.m_value)) {
        const auto &b = std::get<Self::CoreToolsMenu>(rhs.m_value);
        return a->sentences == b.sentences && a->tool == b.tool;
    }
    if (const auto *a = std::get_if<Self::CoreToolParaphrasing>(&lhs.m_value)) {
        const auto &b = std::get<Self::CoreToolParaphrasing>(rhs.m_value);
        return a->sentences == b.sentences && a->mode == b.mode;
    }
    if (const auto *a = std::get_if<CorrectionProposal>(&lhs.m_value))
        return *a == std::get<CorrectionProposal>(rhs.m_value);
    if (const auto *a = std::get_if<Self::Paraphrasing>(&lhs.m_value))
        return a->sentence->range == std::get<Self::Paraphrasing>(rhs.m_value).sentence->range;
    return true;  // none, mailSmartReply
}

bool ActiveProposal::showsCorrection(const CorrectionProposal &proposal) const {
    const auto *shown = correctionProposal();
    return shown && *shown == proposal;
}

bool ActiveProposal::showsSentence(const std::shared_ptr<SentenceRange> &sentence) const {
    if (const auto shown = paraphrasingSentence())
        return sameRangeAndBounds(shown, sentence);
    if (const auto *sentences = sentenceRanges())
        return std::all_of(sentences->begin(), sentences->end(), [&](const std::shared_ptr<SentenceRange> &shown) {
            return sameRangeAndBounds(shown, sentence);
        });
    return false;
}

std::shared_ptr<SentenceRange> ActiveProposal::combinedSentenceRange() const {
    SentenceRangeList sentences;
    if (const auto *list = sentenceRanges())
        sentences = *list;
    else if (const auto sentence = paraphrasingSentence())
        sentences.append(sentence);
    if (sentences.isEmpty())
        return nullptr;
    std::int64_t start = sentences.first()->range.location;
    std::int64_t end = start + sentences.first()->range.length;
    for (const auto &sentence : sentences) {
        start = std::min(start, sentence->range.location);
        end = std::max(end, sentence->range.location + sentence->range.length);
    }
    return std::make_shared<SentenceRange>(Platform::TextRange{start, end - start});
}

QString ActiveProposal::description() const {
    return std::visit(Overloaded{[](const None &) { return QStringLiteral("None"); },
                                 [](const MailSmartReply &) { return QStringLiteral("Mail Smart Reply"); },
                                 [](const CoreToolsMenu &menu) {
                                     return menu.tool ? QStringLiteral("Core Tool: ") + menu.tool->id
                                                      : QStringLiteral("Core Tools Menu");
                                 },
                                 [](const CoreToolParaphrasing &paraphrasing) {
                                     return QStringLiteral("Core Tool Paraphrasing: ") + paraphrasing.mode.id;
                                 },
                                 [](const CorrectionProposal &proposal) {
                                     return QStringLiteral("Correction Proposal: ") + proposal.description();
                                 },
                                 [](const Paraphrasing &paraphrasing) {
                                     return QStringLiteral("Paraphrasing Sentence Range: ") +
                                            paraphrasing.sentence->description();
                                 }},
                      m_value);
}

}  // namespace Orthova
