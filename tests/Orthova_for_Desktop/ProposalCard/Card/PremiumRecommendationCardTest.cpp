#include "CardActionsDesktop.h"
#include "CardRender.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionActionButton.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationProposalView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationRow.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/SimpleDiff.h"
#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

CorrectionProposal recommendation(const QList<std::optional<QString>> &replacements,
                                  std::optional<QString> categoryName = QStringLiteral("Conciseness")) {
    CorrectionProposal proposal(QStringLiteral("R_1"));
    proposal.ruleId = QStringLiteral("WORDINESS");
    proposal.type = RuleType::recommendation;
    proposal.title = QStringLiteral("Say it shorter");
    proposal.text = QStringLiteral("in order to make it");
    proposal.absoluteElementLocation = 2;
    proposal.totalElementLength = proposal.text.size();
    for (const auto &value : replacements)
        proposal.replacements.append(OVCore::CoreReplacementProposal(value));
    OVCore::TextError match;
    match.id = QStringLiteral("R_1");
    match.rule.id = QStringLiteral("WORDINESS");
    match.rule.issueType = QStringLiteral("RECOMMENDATION");
    if (categoryName)
        match.rule.category = OVCore::Category{QStringLiteral("CONCISENESS"), *categoryName};
    match.language.code = QStringLiteral("en-GB");
    match.shortDescription = QStringLiteral("Wordiness");
    proposal.coreProposal = match;
    return proposal;
}

TEST(PremiumRecommendationRows, TheFirstReplacementsWithATextWithTheirCategoryAndHint) {
    const std::optional<QString> none;
    const struct {
        const char *name;
        QList<std::optional<QString>> replacements;
        qsizetype limit;
        QList<qsizetype> positions;
    } cases[] = {
        {"one of three listed", {"to make it", "so it is", "making it"}, 1, {0}},
        {"the first without a text", {none, "so it is"}, 1, {}},
        {"no replacements", {}, 1, {}},
        {"limit 0", {"to make it"}, 0, {}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QList<qsizetype> positions;
        for (const auto &row : PremiumRecommendationRow::make(recommendation(testCase.replacements), testCase.limit)) {
            positions.append(row.position);
            EXPECT_EQ(row.category, QStringLiteral("Conciseness"));
            EXPECT_EQ(row.hint, QStringLiteral("Say it shorter"));
        }
        EXPECT_EQ(positions, testCase.positions);
    }

    CorrectionProposal withoutMatch = recommendation({"to make it"});
    withoutMatch.coreProposal.reset();
    const CorrectionProposal withoutCategory = recommendation({"to make it"}, std::nullopt);
    for (const CorrectionProposal &proposal : {withoutMatch, withoutCategory})
        EXPECT_EQ(PremiumRecommendationRow::make(proposal, 1).value(0).category,
                  LocalizedText::ErrorCardRecommendationTypeClarity());
}

TEST(PremiumRecommendationRows, TheRowShowsTheCategoryInUpperCaseTheHintOnOneLineAndTheRewordingHighlighted) {
    CorrectionProposal proposal = recommendation({"to make it"}, QStringLiteral("conciseNess"));
    proposal.title = QStringLiteral(
        "A hint far longer than the card is wide, which stays on its one line and is cut "
        "off at the end, never wrapped onto a second line below");
    const auto row = PremiumRecommendationRow::make(proposal, 1).value(0);
    const PremiumRecommendationProposalView view(proposal, row, unwiredCardActions());
    EXPECT_EQ(view.categoryText().text(), QStringLiteral("CONCISENESS"));
    ASSERT_NE(view.hintText(), nullptr);
    EXPECT_EQ(view.hintText()->text(), proposal.title);
    EXPECT_FALSE(view.hintText()->hasHeightForWidth());
    EXPECT_LE(view.hintText()->sizeHint().width(), PremiumRecommendationProposalView::hintMaxWidth);
    EXPECT_EQ(view.rewordingText().text(),
              SimpleDiff::highlightedText(proposal.text, QStringLiteral("to make it"), QColor()).text);

    // An empty title still puts the bullet after the category, followed by nothing.
    proposal.title.clear();
    const PremiumRecommendationProposalView untitled(proposal, PremiumRecommendationRow::make(proposal, 1).value(0),
                                                     unwiredCardActions());
    ASSERT_NE(untitled.hintText(), nullptr);
    EXPECT_EQ(untitled.hintText()->text(), QString());
}

TEST(PremiumRecommendationRows, TheActionRowsAreIgnoreDisableAndMoreInTheSelectedTint) {
    const PremiumRecommendationCardView view(recommendation({std::nullopt}), 1, unwiredCardActions());
    EXPECT_TRUE(view.findChildren<PremiumRecommendationProposalView *>().isEmpty());
    const auto actions = view.findChildren<CorrectionActionButton *>();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->label(), LocalizedText::ErrorCardActionIgnore());
    EXPECT_EQ(actions[0]->icon(), Images::iconBin());
    EXPECT_EQ(actions[1]->label(), LocalizedText::ErrorCardActionDisableRecommendations());
    EXPECT_EQ(actions[1]->icon(), Images::iconIgnore());
    EXPECT_EQ(actions[2]->label(), QStringLiteral("More from Orthova"));
    EXPECT_EQ(actions[2]->icon(), Images::iconLogo());
    EXPECT_EQ((QStringList{actions[0]->iconTint(), actions[1]->iconTint(), actions[2]->iconTint()}),
              (QStringList{"color-icon-default", "color-icon-default", "color-icon-selected"}));
}

class PremiumRecommendationActions : public CardActionsDesktop {
protected:
    PremiumRecommendationActions() { AppGroupDefaults::shared()->setShowPremiumRecommendations(true); }
    ~PremiumRecommendationActions() override { AppGroupDefaults::shared()->setShowPremiumRecommendations(true); }

    static CorrectionActionButton *actionRow(const QWidget &view, int index) {
        return view.findChildren<CorrectionActionButton *>().value(index);
    }
};

TEST_F(PremiumRecommendationActions, DisablingHidesSwitchesOffRecordsAtOnceAndRechecksOnce) {
    const PremiumRecommendationCardView view(recommendation({"to make it"}), 1, actions);
    actionRow(view, 1)->click();
    EXPECT_FALSE(AppGroupDefaults::shared()->showPremiumRecommendations());
    // Recorded right after the recheck was started, before it ran.
    EXPECT_EQ(calls.calls, (QStringList{"hide", "event disabled_recommendations"}));
    EXPECT_EQ(events.last().properties.value("actionSource"), "disabled_recommendations_individual_expanded");
    advance(1s);
    EXPECT_EQ(calls.calls, (QStringList{"hide", "event disabled_recommendations", "check org.example.Editor"}));
}

TEST_F(PremiumRecommendationActions, AcceptWritesTheRewordingIgnoreIgnoresAndMoreLeavesTheCardOpen) {
    auto view = std::make_unique<PremiumRecommendationCardView>(recommendation({"to make it", "so it is"}), 1, actions);
    card->onHide = [&] { view.reset(); };
    view->findChild<PremiumRecommendationProposalView *>()->click();
    advance(10ms);
    EXPECT_EQ(calls.calls,
              (QStringList{"hide", "write to make it", "check org.example.Editor", "clear", "event accepted"}));
    EXPECT_EQ(events.last().properties.value("actionSource"), "accept_individual_expanded");

    calls.calls.clear();
    card->onHide = nullptr;
    view = std::make_unique<PremiumRecommendationCardView>(recommendation({"to make it"}), 1, actions);
    actionRow(*view, 0)->click();
    EXPECT_EQ(calls.calls, (QStringList{"hide", "event ignored"}));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !textFields->calls().isEmpty(); }));
    EXPECT_TRUE(textFields->calls()[0].startsWith(QStringLiteral("ignore WORDINESS in order to make it ")));

    drain();
    calls.calls.clear();
    actionRow(*view, 2)->click();
    drain();
    EXPECT_EQ(calls.calls, QStringList{"assistant"});
    EXPECT_EQ(assistant->sources, QList<EditorAssistantOpenSource>{EditorAssistantOpenSource::correctionCard});
}

TEST_F(PremiumRecommendationActions, WithoutFocusOrEngineMatchEventsCarryNoValuesForThem) {
    monitor->focus.set(std::nullopt);
    CorrectionProposal proposal = recommendation({"to make it"});
    proposal.coreProposal.reset();
    const PremiumRecommendationCardView view(proposal, 1, actions);
    actionRow(view, 1)->click();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].appID, std::nullopt);
    EXPECT_EQ(events[0].properties.size(), 7);
    for (const char *key : {"editorId", "errorCategory", "gcLanguage"})
        EXPECT_FALSE(events[0].properties.value(key).isValid()) << key;
    EXPECT_EQ(events[0].properties.value("suggestionId"), "R_1");
    advance(1s);
    EXPECT_EQ(calls.calls.last(), "check none");
}

TEST(PremiumRecommendationRenders, ALongHintAndARewording) {
    saveCardRenders(QStringLiteral("recommendation-long-hint"), [] {
        CorrectionProposal proposal = recommendation({"to make it", "so it is"});
        proposal.text = QStringLiteral("We met in order to make it possible for everyone to attend the meeting");
        proposal.title = QStringLiteral("This phrase can be shortened without losing any of its meaning at all");
        proposal.replacements = {
            OVCore::CoreReplacementProposal(QStringLiteral("We met to let everyone attend the meeting"))};
        return new PremiumRecommendationCardView(proposal, 1, unwiredCardActions());
    });
}

}  // namespace
