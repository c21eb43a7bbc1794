#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Orthova;
using Case = ActiveProposal::Case;

namespace {

// A checker whose sentence bounds are one rectangle per sentence, derived from the range.
class SentenceBoundsChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override {
        ++boundsLookups;
        return {QRectF(double(sentence.range.location), 10, double(sentence.range.length), 12)};
    }
    int boundsLookups = 0;
};

std::shared_ptr<SentenceRange> sentence(std::int64_t location, std::int64_t length,
                                        std::optional<QList<QRectF>> bounds = QList<QRectF>{}) {
    auto result = std::make_shared<SentenceRange>(Platform::TextRange{location, length});
    result->cachedBounds = std::move(bounds);
    return result;
}

CorrectionProposal proposalWithBounds(const QString &id, QList<QRectF> bounds = {QRectF(10, 20, 30, 14)}) {
    CorrectionProposal result(id);
    result.text = QStringLiteral("tset");
    result.parsedRange = {10, 4};
    result.bounds = std::move(bounds);
    return result;
}

class ProposalCardStateTest : public testing::Test {
protected:
    std::shared_ptr<SentenceBoundsChecker> checker = std::make_shared<SentenceBoundsChecker>();
    // A sentence reads its missing bounds from the checker in the slot.
    Platform::ScopedService<Checker> installChecker{Checker::slot(), checker};
    DesktopProposalCardState state{checker};
    QSignalSpy published{&state, &ProposalCardState::activeProposalChanged};

    Case shownCase() const { return state.activeProposal.value().kind(); }
};

TEST_F(ProposalCardStateTest, StartsEmptyAlignedTopAndNotHovered) {
    EXPECT_EQ(shownCase(), Case::none);
    EXPECT_TRUE(state.alignTop.value());
    EXPECT_FALSE(state.isCardHovered());
    state.setCardHovered(true);
    EXPECT_TRUE(state.isCardHovered());
}

TEST_F(ProposalCardStateTest, ShowCorrectionPublishesOnlyRealChanges) {
    state.showCorrection(proposalWithBounds("A"));
    state.showCorrection(proposalWithBounds("A"));
    EXPECT_EQ(published.count(), 1);
    EXPECT_TRUE(state.showsCorrection(proposalWithBounds("A")));

    // Equality includes the rectangles, so a moved issue is new content.
    state.showCorrection(proposalWithBounds("A", {QRectF(10, 40, 30, 14)}));
    EXPECT_EQ(published.count(), 2);
    EXPECT_FALSE(state.showsCorrection(proposalWithBounds("A")));
}

TEST_F(ProposalCardStateTest, SignalCarriesTheReplacedValue) {
    state.showCorrection(proposalWithBounds("A"));
    state.showCorrection(proposalWithBounds("B"));
    state.clearActiveProposal();
    ASSERT_EQ(published.count(), 3);
    const auto pair = [&](int index) {
        return std::pair(published.at(index).at(0).value<ActiveProposal>(),
                         published.at(index).at(1).value<ActiveProposal>());
    };
    EXPECT_EQ(pair(0).second.kind(), Case::none);
    EXPECT_EQ(pair(0).first.correctionProposal()->id(), "A");
    EXPECT_EQ(pair(1).second.correctionProposal()->id(), "A");
    EXPECT_EQ(pair(1).first.correctionProposal()->id(), "B");
    EXPECT_EQ(pair(2).second.correctionProposal()->id(), "B");
    EXPECT_EQ(pair(2).first.kind(), Case::none);
}

TEST_F(ProposalCardStateTest, DirectWritesAlwaysPublish) {
    state.activeProposal.set(ActiveProposal::mailSmartReply());
    state.activeProposal.set(ActiveProposal::mailSmartReply());
    EXPECT_EQ(published.count(), 2);

    QList<bool> alignments;
    state.alignTop.subscribe(&state, [&](bool value) { alignments.append(value); });
    state.alignTop.set(true);
    state.alignTop.set(true);
    EXPECT_EQ(alignments, (QList<bool>{true, true, true}));
}

TEST_F(ProposalCardStateTest, ClearPublishesOnlyWhenSomethingIsShown) {
    state.clearActiveProposal();
    EXPECT_EQ(published.count(), 0);
    state.activeProposal.set(ActiveProposal::mailSmartReply());
    state.clearActiveProposal();
    EXPECT_EQ(published.count(), 2);
    EXPECT_EQ(shownCase(), Case::none);
}

TEST_F(ProposalCardStateTest, ParaphrasingComparesRangesAndBounds) {
    state.showParaphrasing(sentence(0, 20, QList<QRectF>{QRectF(0, 0, 100, 12)}));
    state.showParaphrasing(sentence(0, 20, QList<QRectF>{QRectF(0, 0, 100, 12)}));
    EXPECT_EQ(published.count(), 1);

    // Same range, moved on screen: shown again, though the two values are equal.
    const ActiveProposal before = state.activeProposal.value();
    state.showParaphrasing(sentence(0, 20, QList<QRectF>{QRectF(0, 30, 100, 12)}));
    EXPECT_EQ(published.count(), 2);
    EXPECT_TRUE(state.activeProposal.value() == before);
}

TEST_F(ProposalCardStateTest, ParaphrasingComputesMissingBounds) {
    state.showParaphrasing(sentence(5, 10, std::nullopt));
    state.showParaphrasing(sentence(5, 10, QList<QRectF>{QRectF(5, 10, 10, 12)}));
    EXPECT_EQ(published.count(), 1);
    EXPECT_EQ(checker->boundsLookups, 1);
}

TEST_F(ProposalCardStateTest, ParaphrasingOverToolsNeedsEverySentenceToMatch) {
    state.showCoreToolsMenu({}, std::nullopt);
    ASSERT_EQ(published.count(), 1);
    state.showParaphrasing(sentence(0, 20));
    EXPECT_EQ(published.count(), 1) << "an empty list counts as already showing";

    state.showCoreToolParaphrasing({sentence(0, 20), sentence(0, 20)}, {QStringLiteral("formality")});
    state.showParaphrasing(sentence(0, 20));
    EXPECT_EQ(published.count(), 2);
    state.showCoreToolParaphrasing({sentence(0, 20), sentence(21, 10)}, {QStringLiteral("formality")});
    state.showParaphrasing(sentence(0, 20));
    EXPECT_EQ(published.count(), 4);
    EXPECT_EQ(shownCase(), Case::paraphrasing);
}

TEST_F(ProposalCardStateTest, ToolsCompareSentencesByRangeAndToolsAndModesById) {
    state.showCoreToolsMenu({sentence(0, 20)}, ToolDefinition{QStringLiteral("tone")});
    state.showCoreToolsMenu({sentence(0, 20, QList<QRectF>{QRectF(1, 1, 1, 1)})},
                            ToolDefinition{QStringLiteral("tone")});
    EXPECT_EQ(published.count(), 1);
    state.showCoreToolsMenu({sentence(0, 20)}, std::nullopt);
    state.showCoreToolsMenu({sentence(0, 21)}, std::nullopt);
    EXPECT_EQ(published.count(), 3);

    state.showCoreToolParaphrasing({sentence(0, 20)}, {QStringLiteral("general")});
    state.showCoreToolParaphrasing({sentence(0, 20)}, {QStringLiteral("general")});
    state.showCoreToolParaphrasing({sentence(0, 20)}, {QStringLiteral("simplicity")});
    EXPECT_EQ(published.count(), 5);
}

TEST(ActiveProposalTest, EqualityAcrossCases) {
    const std::vector<ActiveProposal> distinct{
        ActiveProposal::coreToolsMenu({sentence(0, 5)}, std::nullopt),
        ActiveProposal::coreToolsMenu({sentence(0, 5)}, ToolDefinition{QStringLiteral("t")}),
        ActiveProposal::coreToolParaphrasing({sentence(0, 5)}, {QStringLiteral("all")}),
        ActiveProposal::correction(proposalWithBounds("A")),
        ActiveProposal::paraphrasing(sentence(0, 5)),
        ActiveProposal::none(),
        ActiveProposal::mailSmartReply(),
    };
    for (std::size_t i = 0; i < distinct.size(); ++i)
        for (std::size_t j = 0; j < distinct.size(); ++j)
            EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " vs " << j;
    EXPECT_FALSE(distinct[3].showsCorrection(proposalWithBounds("B")));
    EXPECT_FALSE(distinct[4].showsCorrection(proposalWithBounds("A")));
}

TEST(ActiveProposalTest, CombinedSentenceRangeSpansTheSentences) {
    struct Row {
        ActiveProposal value;
        std::optional<Platform::TextRange> expected;
    };
    const std::vector<Row> rows{
        {ActiveProposal::coreToolsMenu({sentence(30, 10), sentence(5, 10)}, std::nullopt), Platform::TextRange{5, 35}},
        {ActiveProposal::coreToolParaphrasing({sentence(0, 50), sentence(10, 5)}, {QStringLiteral("all")}),
         Platform::TextRange{0, 50}},
        {ActiveProposal::paraphrasing(sentence(7, 3)), Platform::TextRange{7, 3}},
        {ActiveProposal::coreToolsMenu({}, std::nullopt), std::nullopt},
        {ActiveProposal::correction(proposalWithBounds("A")), std::nullopt},
        {ActiveProposal::none(), std::nullopt},
    };
    for (const Row &row : rows) {
        const auto combined = row.value.combinedSentenceRange();
        ASSERT_EQ(combined != nullptr, row.expected.has_value()) << row.value.description().toStdString();
        if (combined) {
            EXPECT_EQ(combined->range, *row.expected);
            EXPECT_FALSE(combined->cachedBounds.has_value());
        }
    }
}

TEST(ActiveProposalTest, Descriptions) {
    EXPECT_EQ(ActiveProposal::none().description(), "None");
    EXPECT_EQ(ActiveProposal::mailSmartReply().description(), "Mail Smart Reply");
    EXPECT_EQ(ActiveProposal::coreToolsMenu({}, std::nullopt).description(), "Core Tools Menu");
    EXPECT_EQ(ActiveProposal::coreToolsMenu({}, ToolDefinition{QStringLiteral("tone")}).description(),
              "Core Tool: tone");
    EXPECT_EQ(ActiveProposal::coreToolParaphrasing({}, {QStringLiteral("formality")}).description(),
              "Core Tool Paraphrasing: formality");
    EXPECT_EQ(ActiveProposal::paraphrasing(sentence(10, 15)).description(),
              "Paraphrasing Sentence Range: " + sentence(10, 15)->description());
    EXPECT_EQ(ActiveProposal::correction(proposalWithBounds("A")).description(),
              "Correction Proposal: " + proposalWithBounds("A").description());
}

// What refreshing makes of the shown content after a check.
TEST_F(ProposalCardStateTest, RefreshFollowsTheLatestCheck) {
    // Moved: the same issue with new rectangles replaces the shown one.
    state.showCorrection(proposalWithBounds("A"));
    checker->applyPlacedProposals({proposalWithBounds("B"), proposalWithBounds("A", {QRectF(10, 60, 30, 14)})});
    state.refreshActiveProposal();
    ASSERT_EQ(shownCase(), Case::correction);
    EXPECT_EQ(state.activeProposal.value().correctionProposal()->bounds.first().y(), 60);
    EXPECT_EQ(published.count(), 2);

    // Unchanged: nothing published.
    state.refreshActiveProposal();
    EXPECT_EQ(published.count(), 2);

    // Gone: the card is cleared.
    checker->applyPlacedProposals({proposalWithBounds("B")});
    state.refreshActiveProposal();
    EXPECT_EQ(shownCase(), Case::none);
}

TEST_F(ProposalCardStateTest, RefreshKeepsOrDropsSentences) {
    // Kept: the checker's sentence of equal range, with its new bounds, replaces the shown one.
    state.showParaphrasing(sentence(0, 20, QList<QRectF>{QRectF(0, 0, 100, 12)}));
    const auto moved = sentence(0, 20, QList<QRectF>{QRectF(0, 40, 100, 12)});
    checker->applyParse(checker->outcome().value().parsedTree, {sentence(21, 5), moved});
    state.refreshActiveProposal();
    EXPECT_EQ(state.activeProposal.value().paraphrasingSentence(), moved);
    EXPECT_EQ(published.count(), 2);

    // Gone: the card keeps showing what it showed.
    checker->applyParse(checker->outcome().value().parsedTree, {sentence(21, 5)});
    state.refreshActiveProposal();
    EXPECT_EQ(state.activeProposal.value().paraphrasingSentence(), moved);
    EXPECT_EQ(published.count(), 2);

    // The AI tools' sentences compare by range, so re-applying them with the checker's equal
    // sentences or the lost ones kept changes nothing.
    const auto lost = sentence(50, 5);
    state.showCoreToolsMenu({sentence(21, 5), lost}, ToolDefinition{QStringLiteral("tone")});
    const int before = published.count();
    state.refreshActiveProposal();
    EXPECT_EQ(published.count(), before);
    const SentenceRangeList shown = *state.activeProposal.value().sentenceRanges();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], lost);
    EXPECT_EQ(state.activeProposal.value().tool()->id, "tone");
}

}  // namespace
