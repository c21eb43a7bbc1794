#include "../TextAccess/CorrectionTestDesktop.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"

#include "Orthova_for_Desktop/AITools/AIToolCardState.h"
#include "Orthova_for_Desktop/AITools/AIToolCardView.h"
#include "Orthova_for_Desktop/AITools/ActionFooter.h"
#include "Orthova_for_Desktop/AITools/CoreToolCardActions.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Platform/Pasteboard/Pasteboard.h"

#include "../SilentTracker.h"
#include "support/ViewRender.h"

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;
using ContentParser::ParsedTree;
using ContentParser::TextPart;
using ContentParser::TextPartType;
using Kind = CoreToolStatus::Kind;

namespace {

const QString writer = QStringLiteral("org.example.Writer");

// A card state that counts its analytics hooks.
class CountingCardState final : public CoreToolCardState {
public:
    int applied = 0;
    int copied = 0;
    void trackAppliedSuggestion() override { ++applied; }
    void trackCopiedSuggestion() override { ++copied; }
};

class ToolEventTracker final : public SilentTracker {
public:
    struct Event {
        TrackerEvent event;
        std::optional<QString> appID;
        QVariantMap properties;
    };
    QList<Event> events;
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext>, bool, EventType,
                             std::optional<QString> appID, QVariant, QVariantMap properties) override {
        events.append({event, std::move(appID), std::move(properties)});
    }
};

SentenceRangeList actionSentences(std::initializer_list<TextRange> ranges) {
    SentenceRangeList sentences;
    for (const TextRange &range : ranges)
        sentences.append(std::make_shared<SentenceRange>(range));
    return sentences;
}

class ToolCardActions : public CorrectionTestDesktop {
protected:
    ToolCardActions()
        : window(launch(writer)),
          field(addText(window, QStringLiteral("AXTextArea"), QStringLiteral("Tihs is wrong. And this."))) {
        setParsedTree(*checker, ParsedTree({TextPart(field, QStringLiteral("Tihs is wrong. And this."), std::nullopt, 0,
                                                     0, QStringLiteral("AXTextArea"), TextPartType::inline_,
                                                     ContentParser::defaultTextPartSeparators())},
                                           {}, {}));
        focusOn(writer, field);
    }
    void showContent(ActiveProposal content) { ProposalCardState::shared()->activeProposal.set(std::move(content)); }
    // Runs the apply task to its end.
    void settle() {
        for (int step = 0; step < 50; ++step)
            advance(1ms);
    }

    std::shared_ptr<RecordingWriter> ax = std::make_shared<RecordingWriter>();
    ScopedService<CorrectionHelper> installHelper{CorrectionHelper::slot(),
                                                  std::make_shared<CorrectionHelper>(helperNeighbours(ax, ax))};
    std::shared_ptr<ToolEventTracker> tracker = std::make_shared<ToolEventTracker>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    LogCapture log;
    CountingCardState state;
    const AXUIElement window;
    const AXUIElement field;
};

TEST_F(ToolCardActions, CopyPutsExactlyTheSuggestionOnTheClipboardAndClearsTheCard) {
    Pasteboard::general().setString(QStringLiteral("before"));
    copySuggestionToClipboard(state);
    EXPECT_EQ(Pasteboard::general().text(), "before");
    EXPECT_TRUE(log.lines().contains("copySuggestionToClipboard() > suggestion text is nil"));
    EXPECT_EQ(state.copied, 0);
    EXPECT_TRUE(calls.calls.isEmpty());

    // A local result too: its caption stays in the card.
    state.isLocalResult.set(true);
    state.status.set(CoreToolStatus::proposal("Tihs is wrong.", "This is right."));
    copySuggestionToClipboard(state);
    EXPECT_EQ(Pasteboard::general().text(), "This is right.");
    EXPECT_EQ(state.copied, 1);
    EXPECT_EQ(calls.calls, QStringList{"clear"});
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains("This is right.")) << line.toStdString();
}

TEST_F(ToolCardActions, ApplyWritesTheSuggestionOverTheCombinedRangeOfTheSentences) {
    const struct {
        const char *name;
        ActiveProposal content;
        TextRange range;
    } cases[] = {
        {"two sentences of the tools",
         ActiveProposal::coreToolsMenu(actionSentences({{15, 9}, {0, 14}}), std::nullopt),
         {0, 24}},
        {"a tool paraphrasing",
         ActiveProposal::coreToolParaphrasing(actionSentences({{0, 14}}), ParaphrasingMode::natural()),
         {0, 14}},
        {"one sentence of the paraphrasing card",
         ActiveProposal::paraphrasing(std::make_shared<SentenceRange>(TextRange{0, 14})),
         {0, 14}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ax->calls.clear();
        showContent(testCase.content);
        state.status.set(CoreToolStatus::proposal("Tihs is wrong.", "This is wrong."));
        applySuggestion(state);
        EXPECT_TRUE(ax->calls.empty()) << "the write runs in a task";
        settle();
        ASSERT_EQ(ax->calls.size(), 1u);
        EXPECT_EQ(ax->calls[0].range, testCase.range);
        EXPECT_EQ(ax->calls[0].expected, "Tihs is wrong.");
        EXPECT_EQ(ax->calls[0].replacement, "This is wrong.");
        EXPECT_TRUE(log.lines().contains("applySuggestion() > applied translation replacements successfully"));
        log.clear();
    }
    EXPECT_EQ(state.applied, 3);
}

TEST_F(ToolCardActions, ApplyWithoutAProposalOrSentencesDoesNothing) {
    showContent(ActiveProposal::coreToolsMenu(actionSentences({{0, 14}}), std::nullopt));
    applySuggestion(state);
    CorrectionProposal correction(QStringLiteral("c"));
    for (const ActiveProposal &content : {ActiveProposal::correction(correction), ActiveProposal::none(),
                                          ActiveProposal::coreToolsMenu({}, std::nullopt)}) {
        showContent(content);
        state.status.set(CoreToolStatus::proposal("Tihs is wrong.", "This is wrong."));
        applySuggestion(state);
    }
    settle();
    EXPECT_TRUE(ax->calls.empty());
    EXPECT_EQ(state.applied, 0) << "no event without sentences";
    EXPECT_EQ(log.lines().count("applySuggestion() > no text to apply"), 4);
}

TEST_F(ToolCardActions, ASecondApplyWhileOneRunsIsLoggedAndTheCardKeepsItsState) {
    ax->duration = 20ms;
    showContent(ActiveProposal::coreToolsMenu(actionSentences({{0, 14}}), std::nullopt));
    const CoreToolStatus proposal = CoreToolStatus::proposal("Tihs is wrong.", "This is wrong.");
    state.status.set(proposal);
    applySuggestion(state);
    drain();
    applySuggestion(state);
    settle();
    EXPECT_EQ(ax->calls.size(), 1u);
    EXPECT_TRUE(log.lines().contains(
        "applySuggestion() > failed to apply translation replacements: Applying is already in progress"));
    EXPECT_EQ(state.status.value(), proposal);
}

TEST_F(ToolCardActions, TheFooterShowsEveryButtonAndRunsOnlyTheActionsItHas) {
    int backs = 0;
    int copies = 0;
    ActionFooter all([&] { ++backs; }, [&] { ++copies; }, [] {});
    ASSERT_NE(all.backButton(), nullptr);
    EXPECT_FALSE(std::get<SecondaryButton>(all.copyButton().buttonStyle()).isDisabled);
    EXPECT_FALSE(std::get<PrimaryButton>(all.applyButton().buttonStyle()).isDisabled);
    all.backButton()->click();
    all.copyButton().click();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(copies, 1);

    ActionFooter none({}, {}, {});
    EXPECT_EQ(none.backButton(), nullptr);
    EXPECT_TRUE(std::get<SecondaryButton>(none.copyButton().buttonStyle()).isDisabled);
    EXPECT_TRUE(std::get<PrimaryButton>(none.applyButton().buttonStyle()).isDisabled);
    // A look only: the buttons take the press and nothing happens.
    EXPECT_TRUE(none.copyButton().isEnabled());
    none.copyButton().click();
    none.applyButton().click();
}

TEST_F(ToolCardActions, TheAIToolCardOffersCopyAndApplyForAProposalOnly) {
    AIToolCardState cardState;
    int backs = 0;
    AIToolCardView card(cardState, [&] { ++backs; });
    for (const CoreToolStatus &status :
         {CoreToolStatus::of(Kind::loading), CoreToolStatus::of(Kind::error), CoreToolStatus::proposal("a", "b")}) {
        cardState.status.set(status);
        const bool proposal = status.kind == Kind::proposal;
        ASSERT_NE(card.footer().backButton(), nullptr);
        EXPECT_EQ(std::get<SecondaryButton>(card.footer().copyButton().buttonStyle()).isDisabled, !proposal);
        EXPECT_EQ(std::get<PrimaryButton>(card.footer().applyButton().buttonStyle()).isDisabled, !proposal);
    }
    card.footer().copyButton().click();
    EXPECT_EQ(Pasteboard::general().text(), "b");
    card.footer().backButton()->click();
    EXPECT_EQ(backs, 1);
}

TEST_F(ToolCardActions, TheResultShownEventCarriesTheCardsFacts) {
    AIToolCardState cardState;
    AIToolCardView card(cardState, {});
    checker->applyParse(checker->outcome().value().parsedTree, actionSentences({{0, 14}, {15, 9}}));
    showContent(ActiveProposal::coreToolsMenu(actionSentences({{15, 9}}), std::nullopt));
    card.trackShownResult();
    cardState.selectedSentenceRange.set(std::make_shared<SentenceRange>(TextRange{15, 9}));
    cardState.toolDefinition.set(ToolDefinition{QStringLiteral("fix-grammar")});
    card.trackShownResult();
    ASSERT_EQ(tracker->events.size(), 2);
    for (const auto &event : tracker->events) {
        EXPECT_EQ(event.event, TrackerEvent::ai_tool_interaction);
        EXPECT_EQ(event.appID, writer);
        EXPECT_EQ(event.properties.value("action"), "submitted-sentence");
        EXPECT_EQ(event.properties.value("actionSource"), "clicked-ai-tool");
        EXPECT_EQ(event.properties.value("modelId"), 0);
        EXPECT_EQ(event.properties.value("submissionId"), cardState.submissionId.toString(QUuid::WithoutBraces));
        EXPECT_EQ(event.properties.value("selectedSentenceCount"), 1);
        EXPECT_EQ(event.properties.value("totalSentences"), 2);
    }
    const QVariantMap &without = tracker->events[0].properties;
    EXPECT_EQ(without.value("sentenceStartIndex"), 0);
    EXPECT_EQ(without.value("sentenceEndIndex"), 0);
    EXPECT_FALSE(without.value("aiToolId").isValid());
    const QVariantMap &with = tracker->events[1].properties;
    EXPECT_EQ(with.value("sentenceStartIndex"), 15);
    EXPECT_EQ(with.value("sentenceEndIndex"), 24);
    EXPECT_EQ(with.value("aiToolId"), "fix-grammar");
}

TEST_F(ToolCardActions, TheAIToolCardRendersEveryStatus) {
    const ToolDefinition tool{QStringLiteral("fix-grammar"), QStringLiteral("Fix grammar"), {}, true};
    const struct {
        const char *name;
        CoreToolStatus status;
        bool local;
    } cases[] = {
        {"proposal-diff", CoreToolStatus::proposal("I has a apple and it are red.", "I have an apple and it is red."),
         false},
        {"proposal-local", CoreToolStatus::proposal("I has a apple.", "I have an apple."), true},
        {"unsupported-language", CoreToolStatus::unsupportedLanguage("fr"), false},
        {"error", CoreToolStatus::of(Kind::error), false},
        {"loading", CoreToolStatus::of(Kind::loading), false},
        {"too-many-requests", CoreToolStatus::of(Kind::tooManyRequests), false},
        {"premium-teaser", CoreToolStatus::of(Kind::premiumTeaser), false},
        {"free-limit", CoreToolStatus::of(Kind::freeUserCharactersLimitReached), false},
        {"premium-limit", CoreToolStatus::of(Kind::premiumCharactersLimitReached), false},
        {"ai-tools-limit", CoreToolStatus::of(Kind::aiToolsCharactersLimitReached), false},
    };
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        for (const auto &testCase : cases) {
            AIToolCardState cardState;
            cardState.toolDefinition.set(tool);
            cardState.isLocalResult.set(testCase.local);
            cardState.status.set(testCase.status);
            AIToolCardView card(cardState, [] {});
            card.resize(440, 320);
            card.show();
            // The result is uncovered once its reveal has run.
            advance(1100ms);
            TestSupport::saveRender(card, QStringLiteral("ai-tools/ai-tool-card-%1-%2.png")
                                              .arg(testCase.name, appearance == Appearance::dark ? "dark" : "light"));
            card.hide();
        }
    }
}

}  // namespace
