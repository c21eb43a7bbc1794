#include "Orthova_for_Desktop/AITools/CoreToolsController.h"
#include "Orthova_for_Desktop/AITools/ToolDefinitions.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include "support/QStringPrinting.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using Platform::TextRange;

namespace {

// A checker whose sentences are each one rectangle at their location.
class SentenceChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override {
        return {QRectF(double(sentence.range.location), 10, double(sentence.range.length), 20)};
    }
};

// A card state that shows what it is given.
class ShowingCardState final : public ProposalCardState {
public:
    void refreshActiveProposal() override {}
    void clearActiveProposal() override { activeProposal.set(ActiveProposal::none()); }
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const CorrectionProposal &) const override { return false; }
    void showCoreToolsMenu(SentenceRangeList sentences, std::optional<ToolDefinition> tool) override {
        activeProposal.set(ActiveProposal::coreToolsMenu(std::move(sentences), std::move(tool)));
    }
    void showCoreToolParaphrasing(SentenceRangeList sentences, ParaphrasingMode mode) override {
        activeProposal.set(ActiveProposal::coreToolParaphrasing(std::move(sentences), std::move(mode)));
    }
};

// Opens when allowed and records the sizes asked for.
class RecordingToolbox final : public OverlayToolbox {
public:
    bool opens = true;
    QList<QSizeF> opened;
    QList<QSizeF> resized;
    int dismissed = 0;
    double lastAbsorbedClickTimestamp() const override { return 0; }
    void open(QSizeF wanted) override {
        opened.append(wanted);
        isOpen.set(opens);
    }
    void resize(QSizeF wanted) override { resized.append(wanted); }
    void dismiss() override {
        ++dismissed;
        isOpen.set(false);
    }
    void hide() override { isOpen.set(false); }
};

class RecordingCard final : public ProposalCardController {
public:
    QList<QList<QRectF>> positions;
    int orderedFront = 0;
    void hideCard(bool) override {}
    void showMailSmartReply() override {}
    void showCorrectionCard(const CorrectionProposal &) override {}
    void updateWindowPosition(const QList<QRectF> &frames, bool isLargeCard) override {
        EXPECT_TRUE(isLargeCard);
        positions.append(frames);
    }
    void orderFrontWindow() override { ++orderedFront; }
};

class RecordingScroll final : public MatchNavigationHelper {
public:
    QList<TextRange> scrolled;
    QCoro::Task<void> scrollToParsedTextLocation(std::int64_t location, std::int64_t length,
                                                 std::optional<ContentParser::TextPart>, bool evenIfVisible) override {
        EXPECT_FALSE(evenIfVisible);
        scrolled.append({location, length});
        co_return;
    }
    QCoro::Task<void> scrollToMatch(OVCore::TextError, bool) override { co_return; }
};

}  // namespace

class CoreToolsControllerTest : public testing::Test {
protected:
    void SetUp() override {
        SentenceRangeList sentences;
        for (const TextRange range : {TextRange{0, 20}, TextRange{21, 20}, TextRange{60, 10}})
            sentences.append(std::make_shared<SentenceRange>(range));
        checker->applyParse(checker->outcome().value().parsedTree, sentences);
    }

    std::shared_ptr<SentenceChecker> checker = std::make_shared<SentenceChecker>();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<ShowingCardState> card = std::make_shared<ShowingCardState>();
    ScopedService<ProposalCardState> installCard{ProposalCardState::slot(), card};
    std::shared_ptr<RecordingToolbox> toolbox = std::make_shared<RecordingToolbox>();
    ScopedService<OverlayToolbox> installToolbox{OverlayToolbox::slot(), toolbox};
    std::shared_ptr<RecordingCard> cardWindow = std::make_shared<RecordingCard>();
    ScopedService<ProposalCardController> installCardWindow{ProposalCardController::slot(), cardWindow};
    std::shared_ptr<RecordingScroll> scroll = std::make_shared<RecordingScroll>();
    ScopedService<MatchNavigationHelper> installScroll{MatchNavigationHelper::slot(), scroll};
    CoreToolsController controller;
};

TEST_F(CoreToolsControllerTest, SizesForTheMenuAndTheCards) {
    EXPECT_EQ(CoreToolsController::menuSize(3), QSizeF(220, 173));
    EXPECT_EQ(CoreToolsController::menuSize(4), QSizeF(220, 213));
    EXPECT_EQ(CoreToolsController::sizeFor(ParaphrasingMode::natural()), QSizeF(440, 320));
    EXPECT_EQ(CoreToolsController::sizeFor(fixGrammarCorrin()), QSizeF(440, 320));
    // Nothing to fix in the checker's stand-in counts: three rows.
    EXPECT_EQ(CoreToolsController::sizeFor(CoreToolsController::Menu{}), QSizeF(220, 173));
}

TEST_F(CoreToolsControllerTest, TheToolboxPathOpensWithTheSentencesAndTolerance) {
    const struct {
        TextRange range;
        qsizetype sentences;
    } cases[] = {
        {{5, 20}, 2},  // overlaps two
        {{55, 1}, 1},  // 4 units before the third
        {{54, 1}, 0},  // 5 units: too far
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.range.location);
        toolbox->isOpen.set(false);
        const bool shown =
            controller.present(CoreToolsController::Menu{}, testCase.range, CoreToolsController::Destination::toolbox);
        EXPECT_EQ(shown, testCase.sentences > 0);
        const ActiveProposal active = card->activeProposal.value();
        const SentenceRangeList *sentences = active.sentenceRanges();
        EXPECT_EQ(sentences ? sentences->size() : 0, testCase.sentences);
    }
}

TEST_F(CoreToolsControllerTest, AnOpenToolboxKeepsItsItemAndIsResized) {
    toolbox->isOpen.set(true);
    controller.selectedItemID.set(2);
    EXPECT_TRUE(
        controller.present(ParaphrasingMode::natural(), TextRange{0, 5}, CoreToolsController::Destination::toolbox));
    EXPECT_EQ(controller.selectedItemID.value(), 2);
    EXPECT_EQ(toolbox->resized, QList<QSizeF>{QSizeF(440, 320)});
    EXPECT_TRUE(toolbox->opened.isEmpty());
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::coreToolParaphrasing);

    toolbox->isOpen.set(false);  // closed: reset, even when the call then fails
    EXPECT_FALSE(
        controller.present(CoreToolsController::Menu{}, std::nullopt, CoreToolsController::Destination::toolbox));
    EXPECT_EQ(controller.selectedItemID.value(), std::nullopt);
}

TEST_F(CoreToolsControllerTest, AToolboxThatDoesNotOpenClearsTheCard) {
    toolbox->opens = false;
    EXPECT_FALSE(controller.present(fixGrammarCorrin(), TextRange{0, 5}, CoreToolsController::Destination::toolbox));
    EXPECT_EQ(toolbox->opened, QList<QSizeF>{QSizeF(440, 320)});
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::none);
}

TEST_F(CoreToolsControllerTest, TheCardPathAnswersFalseScrollsAndListsASingleSentenceTwice) {
    toolbox->isOpen.set(true);
    controller.selectedItemID.set(1);
    EXPECT_FALSE(controller.present(CoreToolsController::Menu{}, TextRange{60, 3},
                                    CoreToolsController::Destination::proposalCard));
    ASSERT_TRUE(TestSupport::waitFor([&] { return cardWindow->orderedFront == 1; }));
    EXPECT_EQ(scroll->scrolled, QList<TextRange>{TextRange(60, 3)});
    EXPECT_EQ(toolbox->dismissed, 1);
    EXPECT_EQ(controller.selectedItemID.value(), std::nullopt);
    ASSERT_EQ(cardWindow->positions.size(), 1);
    const QRectF third(60, 10, 10, 20);
    EXPECT_EQ(cardWindow->positions[0], (QList<QRectF>{third, third}));
    EXPECT_EQ(card->activeProposal.value().kind(), ActiveProposal::Case::coreToolsMenu);
}

TEST_F(CoreToolsControllerTest, TheSharedControllerIsARealOne) {
    EXPECT_EQ(CoreToolsController::shared()->selectedItemID.value(), std::nullopt);
    EXPECT_EQ(CoreToolsController::makeStandIn()->menuSize(4), QSizeF(220, 213));
}
