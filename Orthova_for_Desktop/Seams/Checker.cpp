#include "Orthova_for_Desktop/Seams/Checker.h"

#include "ContentParser/ParserKind.h"
#include "Orthova_for_Desktop/Seams/CoreToolStatus.h"
#include "Orthova_for_Desktop/Seams/NotBuiltYet.h"

#include <algorithm>
#include <limits>

namespace Orthova {

using namespace Platform;

namespace {

// Never checks.
class StandInChecker final : public Checker {
public:
    bool isCheckingEnabled() override {
        m_notBuiltYet("isCheckingEnabled()");
        return false;
    }
    ContentParser::AXContentParser *slackParser() override {
        if (!m_slackParser)
            m_slackParser =
                ContentParser::makeParser(ContentParser::ParserKind::slack, ContentParser::defaultTextPartSeparators());
        return m_slackParser.get();
    }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &) override {
        m_notBuiltYet("boundsForSentenceRange(_:)");
        return {};
    }

private:
    NotBuiltYet m_notBuiltYet{QStringLiteral("Checker")};
    std::unique_ptr<ContentParser::AXContentParser> m_slackParser;
};

bool startsEarlier(const OVCore::TextError &lhs, const OVCore::TextError &rhs) { return lhs.start < rhs.start; }

// The end of a range that starts at 0 or later, has a positive length and does not overflow.
std::optional<std::int64_t> endOfValidRange(TextRange range) {
    if (range.location < 0 || range.length <= 0 ||
        range.length > std::numeric_limits<std::int64_t>::max() - range.location)
        return std::nullopt;
    return range.location + range.length;
}

// Counts the matches of a list sorted by start that lie inside [start, end).
Checker::ProposalCounts countInside(const QList<OVCore::TextError> &matches, std::int64_t start, std::int64_t end) {
    Checker::ProposalCounts counts;
    auto match =
        std::lower_bound(matches.cbegin(), matches.cend(), start,
                         [](const OVCore::TextError &error, std::int64_t location) { return error.start < location; });
    for (; match != matches.cend() && match->start < end; ++match) {
        if (match->length >= 0 && match->length <= end - match->start)
            counts.add(*match);
    }
    return counts;
}

}  // namespace

std::shared_ptr<Checker> Checker::makeStandIn() { return std::make_shared<StandInChecker>(); }

QCoro::Task<ParaphrasingProposal> Checker::getParaphrasingProposal(QString, SupportedLanguageVariant, ParaphrasingMode,
                                                                   QString, std::optional<QUuid>) {
    static NotBuiltYet notBuiltYet{QStringLiteral("Checker")};
    notBuiltYet("getParaphrasingProposal(text:language:mode:activeApp:submissionID:)");
    throw CoreToolsError::of(CoreToolsError::Kind::emptyResult);
    co_return {};
}

Checker::Checker() {
    m_lastStatus = status.value();
    status.subscribe(this, [this](const Status &current) {
        if (current == m_lastStatus)
            return;
        const Status previous = std::exchange(m_lastStatus, current);
        Q_EMIT statusChanged(current, previous);
    });
}

Checker::~Checker() = default;

void Checker::applyResult(CheckOutcome outcome, Status result) {
    std::stable_sort(outcome.coreProposals.begin(), outcome.coreProposals.end(), startsEarlier);
    std::stable_sort(outcome.paywalledProposals.begin(), outcome.paywalledProposals.end(), startsEarlier);
    std::stable_sort(outcome.sentenceRanges.begin(), outcome.sentenceRanges.end(),
                     [](const std::shared_ptr<SentenceRange> &lhs, const std::shared_ptr<SentenceRange> &rhs) {
                         return lhs->range.location < rhs->range.location;
                     });
    publish(std::move(outcome));
    status.set(std::move(result));
}

void Checker::applyParse(ContentParser::ParsedTree parsedTree, SentenceRangeList sentences) {
    CheckOutcome outcome = m_outcome.value();
    outcome.parsedTree = std::move(parsedTree);
    outcome.sentenceRanges = std::move(sentences);
    publish(std::move(outcome));
}

void Checker::applyPlacedProposals(QList<CorrectionProposal> proposals, std::optional<QRectF> visibleFrame) {
    CheckOutcome outcome = m_outcome.value();
    outcome.correctionProposals = std::move(proposals);
    outcome.visibleFrame = visibleFrame;
    publish(std::move(outcome));
}

void Checker::resetProposals() { publish({.parsedTree = m_outcome.value().parsedTree}); }

void Checker::resetOutcome() { publish({}); }

void Checker::publish(CheckOutcome outcome) {
    // The outcome is published before its sentences, so that their readers see it whole.
    // Sentences equal to the shown ones stay the shown objects, which hold their cached
    // rectangles.
    const SentenceRangeList shown = m_sentenceRanges.value();
    if (outcome.sentenceRanges == shown)
        outcome.sentenceRanges = shown;
    SentenceRangeList sentences = outcome.sentenceRanges;
    m_outcome.set(std::move(outcome));
    m_sentenceRanges.set(std::move(sentences));
}

std::optional<CorrectionProposal> Checker::correctionProposal(const QString &id) const {
    const QList<CorrectionProposal> proposals = m_outcome.value().correctionProposals;
    const auto found = std::find_if(proposals.cbegin(), proposals.cend(),
                                    [&id](const CorrectionProposal &proposal) { return proposal.id() == id; });
    return found == proposals.cend() ? std::nullopt : std::optional<CorrectionProposal>(*found);
}

QCoro::Task<std::optional<QString>> Checker::text(SentenceRange sentence) const {
    const QString text = m_outcome.value().parsedTree.text();
    const std::optional<std::int64_t> end = endOfValidRange(sentence.range);
    if (!end || *end > text.size())
        co_return std::nullopt;
    const auto start = static_cast<qsizetype>(sentence.range.location);
    // Neither end may fall between the two halves of a surrogate pair.
    const auto splitsPair = [&text](qsizetype position) {
        return position > 0 && position < text.size() && text.at(position).isLowSurrogate() &&
               text.at(position - 1).isHighSurrogate();
    };
    if (splitsPair(start) || splitsPair(static_cast<qsizetype>(*end)))
        co_return std::nullopt;
    co_return text.mid(start, static_cast<qsizetype>(sentence.range.length));
}

std::pair<Checker::ProposalCounts, Checker::ProposalCounts> Checker::proposalCounts(
    const SentenceRange &sentence) const {
    const std::optional<std::int64_t> end = endOfValidRange(sentence.range);
    if (status.value().value != Status::Case::proposals || !end)
        return {};
    const CheckOutcome outcome = m_outcome.value();
    return {countInside(outcome.coreProposals, sentence.range.location, *end),
            countInside(outcome.paywalledProposals, sentence.range.location, *end)};
}

}  // namespace Orthova

#include "moc_Checker.cpp"
