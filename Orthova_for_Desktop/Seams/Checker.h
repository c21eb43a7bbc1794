#pragma once

#include "ContentParser/AXContentParser.h"
#include "OVCore/TextError.h"
#include "OVCore/TextFieldError.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/CheckOutcome.h"
#include "Orthova_for_Desktop/Seams/CheckingPauseState.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingProposal.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <utility>

namespace Orthova {

// The checking controller's state as its neighbours read it: published status, pause state,
// language, and the outcome of the last check with its proposals and sentences; and the
// commands that change them. Main actor.
//
// Besides the controller, these write: `status` (blocked, appDisabled), `checkingPauseState`,
// `language` and `isLanguageForced`, and resetProposals(). A foreign status lasts until the
// controller's next write.
class Checker : public QObject, public Platform::SharedService<Checker> {
    Q_OBJECT

public:
    // How many issues of each kind.
    struct ProposalCounts {
        int style = 0;
        int punctuation = 0;
        int grammar = 0;
        int recommendations = 0;
        int other = 0;

        // The matches bucketed by their RuleType: style, punctuation and grammar to
        // themselves, recommendation to recommendations, every other kind to other.
        static ProposalCounts of(const QList<OVCore::TextError> &matches);
        void add(const OVCore::TextError &match);
        int total() const { return style + punctuation + grammar + recommendations + other; }

        bool operator==(const ProposalCounts &) const = default;
        // "7 (style 1, punctuation 2, grammar 3, recommendations 0, other 1)".
        QString description() const;
    };

    // Where checking stands.
    class Status {
    public:
        enum class Case {
            proposals,
            error,
            checking,
            sentenceSplittingDone,
            blocked,
            appDisabled,
            done,
        };

        // A case without payload (proposals with no issues, error with none).
        Status(Case value = Case::done) : value(value) {}
        // A finished check with the counts of shown and of paywalled issues.
        static Status proposals(ProposalCounts available, ProposalCounts paywalled);
        // A failed check.
        static Status error(OVCore::TextFieldError error);

        Case value;
        // For proposals.
        ProposalCounts available;
        ProposalCounts paywalled;
        // For error.
        std::optional<OVCore::TextFieldError> textFieldError;

        // Both counts for proposals, the errors for error, else the case.
        friend bool operator==(const Status &lhs, const Status &rhs);

        // "Matches", "Error: " and the error's text, "Checking", "Sentence Splitting Done, still
        // Checking", "Blocked", "Disabled", "Done".
        QString description() const;
    };

    Checker();
    ~Checker() override;

    static std::shared_ptr<Checker> makeStandIn();

    Platform::Published<Status> status;
    Platform::Published<CheckingPauseState> checkingPauseState;
    // The detected or forced language of the checked text; nothing when unknown.
    Platform::Published<std::optional<SupportedLanguageVariant>> language;
    Platform::Published<bool> isLanguageForced{false};
    // The last check's outcome, published whole whenever one of the commands below replaces it
    // (an equal outcome publishes nothing). Only the commands set it.
    const Platform::Published<CheckOutcome> &outcome() const { return m_outcome; }
    // The outcome's sentences alone, published after the outcome that holds them, for the
    // readers that follow only them: they change far less often than the outcome.
    const Platform::Published<SentenceRangeList> &sentenceRanges() const { return m_sentenceRanges; }
    // The matches of the proposal last written into the focused field, which later checks
    // leave out until the focus moves to another document.
    QList<OVCore::TextError> appliedProposals() const { return m_appliedProposals; }

    // Publishes a finished check: its outcome (matches and sentences sorted by start), then
    // its sentences and its status, so that a reader of one sees the others of the same check.
    void applyResult(CheckOutcome outcome, Status status);
    // A new parse and its sentences, ahead of the engine's answer; the shown proposals stay.
    void applyParse(ContentParser::ParsedTree parsedTree, SentenceRangeList sentenceRanges);
    // The shown proposals at their new places, inside the visible frame read with them.
    void applyPlacedProposals(QList<CorrectionProposal> correctionProposals,
                              std::optional<QRectF> visibleFrame = std::nullopt);
    // Empties the engine, paywalled and shown proposals and the sentences (a published list
    // only when not empty already); the parse and appliedProposals stay.
    void resetProposals();
    // As resetProposals, and forgets the parse.
    void resetOutcome();
    // Remembers the matches just written into the focused field, until forgetAppliedProposals().
    void rememberAppliedProposals(QList<OVCore::TextError> applied) { m_appliedProposals = std::move(applied); }
    void forgetAppliedProposals() { m_appliedProposals.clear(); }
    // A copy of the first shown proposal with this id.
    std::optional<CorrectionProposal> correctionProposal(const QString &id) const;
    // The parsed text the sentence covers; nothing when its range starts before 0, ends past
    // the text's UTF-16 length, splits a surrogate pair or is empty.
    QCoro::Task<std::optional<QString>> text(SentenceRange sentence) const;
    // The available, then the paywalled counts of the matches that lie inside the sentence;
    // all zero unless the status is proposals or when the range is not a valid one.
    std::pair<ProposalCounts, ProposalCounts> proposalCounts(const SentenceRange &sentence) const;

    // Whether checking may run now: not paused, the application enabled and not excluded, and
    // a supported focus.
    virtual bool isCheckingEnabled() = 0;
    // The Slack-family parser, made on first use and kept.
    virtual ContentParser::AXContentParser *slackParser() = 0;
    // The sentence's screen rectangles, one or more per text part it covers; empty when none
    // can be found.
    virtual QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) = 0;
    // The whole text of the application's focused field, read afresh; nothing when it cannot
    // be read. Nothing until the controller reads it.
    virtual std::optional<QString> getFullText(const QString &fromApp) {
        Q_UNUSED(fromApp);
        return std::nullopt;
    }

    // The engine's rephrasings of the sentence in the focused field, as proposals of every
    // mode sharing one new submission id; empty when there is no text, no text field, no
    // answer or a failure. Never throws; returns promptly once token is cancelled. Empty
    // until the controller answers.
    virtual QCoro::Task<QList<ParaphrasingProposal>> getParaphrasingProposals(SentenceRange sentence, QString bundleID,
                                                                              Platform::CancellationToken token) {
        Q_UNUSED(sentence);
        Q_UNUSED(bundleID);
        Q_UNUSED(token);
        co_return {};
    }

    // One rewrite of text in mode, from the paraphraser client with the stored plan, as a new
    // proposal carrying text as its input and submissionID. Throws CoreToolsError
    // (undefinedFocusElement without a text field in the focus, emptyResult for an empty
    // answer) or the paraphraser's error. activeApp: the focused application's bundle
    // identifier. The stand-in logs "not built yet" and throws emptyResult.
    virtual QCoro::Task<ParaphrasingProposal> getParaphrasingProposal(QString text, SupportedLanguageVariant language,
                                                                      ParaphrasingMode mode, QString activeApp,
                                                                      std::optional<QUuid> submissionID);

Q_SIGNALS:
    // Once per real change of status, whoever wrote it, with the value it replaced.
    void statusChanged(const Orthova::Checker::Status &status, const Orthova::Checker::Status &previous);

private:
    void publish(CheckOutcome outcome);

    Status m_lastStatus;
    Platform::Published<CheckOutcome> m_outcome;
    Platform::Published<SentenceRangeList> m_sentenceRanges;
    QList<OVCore::TextError> m_appliedProposals;
};

}  // namespace Orthova
