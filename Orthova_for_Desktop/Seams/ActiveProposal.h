#pragma once

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Orthova_for_Desktop/Seams/ToolDefinition.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace Orthova {

// What the proposal card shows. Main actor (sentence bounds are computed on demand).
class ActiveProposal {
public:
    enum class Case {
        coreToolsMenu,
        coreToolParaphrasing,
        correction,
        paraphrasing,
        none,
        mailSmartReply
    };

    // Nothing: the card is hidden.
    ActiveProposal() = default;

    // The AI-tools menu for the sentences, or the tool's card when a tool is given.
    static ActiveProposal coreToolsMenu(SentenceRangeList sentences, std::optional<ToolDefinition> tool);
    static ActiveProposal coreToolParaphrasing(SentenceRangeList sentences, ParaphrasingMode mode);
    static ActiveProposal correction(CorrectionProposal proposal);
    static ActiveProposal paraphrasing(std::shared_ptr<SentenceRange> sentence);
    static ActiveProposal none() { return {}; }
    static ActiveProposal mailSmartReply();

    Case kind() const;
    // The shown correction; null for every other case.
    const CorrectionProposal *correctionProposal() const;
    // The sentence of paraphrasing; null for every other case.
    std::shared_ptr<SentenceRange> paraphrasingSentence() const;
    // The sentences of the two AI-tools cases; null for every other case.
    const SentenceRangeList *sentenceRanges() const;
    // The chosen tool of coreToolsMenu.
    std::optional<ToolDefinition> tool() const;
    // The mode of coreToolParaphrasing.
    std::optional<ParaphrasingMode> mode() const;

    // Sentences compare by range only, tools and modes by identifier, corrections by every field.
    friend bool operator==(const ActiveProposal &lhs, const ActiveProposal &rhs);

    // A correction equal to this one.
    bool showsCorrection(const CorrectionProposal &proposal) const;
    // Already shows this sentence: same range and same screen rectangles (computing missing
    // ones). The AI-tools cases need every sentence of their list to match; an empty list does.
    bool showsSentence(const std::shared_ptr<SentenceRange> &sentence) const;
    // One sentence spanning the content's sentences, without cached bounds; null when none.
    std::shared_ptr<SentenceRange> combinedSentenceRange() const;

    // One line for logs and the debug inspector.
    QString description() const;

private:
    struct CoreToolsMenu {
        SentenceRangeList sentences;
        std::optional<ToolDefinition> tool;
    };
    struct CoreToolParaphrasing {
        SentenceRangeList sentences;
        ParaphrasingMode mode;
    };
    struct Paraphrasing {
        std::shared_ptr<SentenceRange> sentence;
    };
    struct None {};
    struct MailSmartReply {};
    using Value =
        std::variant<None, CoreToolsMenu, CoreToolParaphrasing, CorrectionProposal, Paraphrasing, MailSmartReply>;

    explicit ActiveProposal(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

}  // namespace Orthova
