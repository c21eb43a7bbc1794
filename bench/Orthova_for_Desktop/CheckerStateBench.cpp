// The checker's per-check bookkeeping on a long text: splitting 1,000 engine matches into
// offered and paywalled ones, and counting the matches of each of 200 sentences.
#include "Orthova_for_Desktop/Checker/MatchPartition.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Orthova;
using OVCore::TextError;

namespace {

constexpr int matchCount = 1000;
constexpr int sentenceCount = 200;
constexpr int sentenceLength = 100;

// Matches spread evenly over the sentences, of changing kinds.
QList<TextError> matches(int count, int firstIndex) {
    static const QStringList issueTypes = {"grammar", "style", "RECOMMENDATION", "typographical", "misspelling"};
    QList<TextError> list;
    for (int index = firstIndex; index < firstIndex + count; ++index) {
        TextError match;
        match.id = QStringLiteral("M%1").arg(index);
        match.start = std::int64_t(index) * sentenceCount * sentenceLength / matchCount;
        match.length = 4;
        match.end = match.start + match.length;
        match.rule.id = index % 5 == 4 ? QStringLiteral("HUNSPELL_RULE") : QStringLiteral("RULE_%1").arg(index % 7);
        match.rule.issueType = issueTypes.at(index % issueTypes.size());
        match.isPicky = index % 9 == 0;
        list.append(match);
    }
    return list;
}

// State only: counts need no machinery.
class StateChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &) override { return {}; }
};

void BM_PartitionMatches(benchmark::State &state) {
    const OVCore::AllErrorsInterface lists{.errors = matches(600, 0),
                                           .pickyErrors = matches(150, 600),
                                           .premiumErrors = matches(200, 750),
                                           .premiumPickyErrors = matches(50, 950)};
    const QList<TextError> applied = matches(5, 300);
    const MatchPartitionSettings settings{
        .isPickyMode = true, .hasPremiumSubscription = true, .showPremiumRecommendations = false};
    for (auto _ : state)
        benchmark::DoNotOptimize(partitionMatches(lists, settings, applied));
}
BENCHMARK(BM_PartitionMatches)->Unit(benchmark::kMicrosecond);

void BM_ProposalCountsOfEverySentence(benchmark::State &state) {
    StateChecker checker;
    checker.applyResult({.coreProposals = matches(800, 0), .paywalledProposals = matches(200, 800)},
                        Checker::Status::proposals({}, {}));
    QList<SentenceRange> sentences;
    for (int index = 0; index < sentenceCount; ++index)
        sentences.append(SentenceRange(Platform::TextRange{index * sentenceLength, sentenceLength}));
    for (auto _ : state) {
        for (const SentenceRange &sentence : sentences)
            benchmark::DoNotOptimize(checker.proposalCounts(sentence));
    }
}
BENCHMARK(BM_ProposalCountsOfEverySentence)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
