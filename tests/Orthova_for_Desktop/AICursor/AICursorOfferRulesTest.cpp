#include "AICursorTestDesktop.h"

#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferActions.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorOfferRules.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorSubmissionID.h"
#include "Orthova_for_Desktop/AICursor/impl/DefaultAICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/ProactiveGrammarCheckAICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/ProactiveHumanizerAICursorContentProvider.h"
#include "Orthova_for_Desktop/AICursor/impl/UseAIOnPasteContentProvider.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/Seams/CopyPasteActionMonitor.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"
#include "Platform/Pasteboard/Pasteboard.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Orthova;
using namespace AICursorTesting;
using testing::_;

namespace {

OfferSnapshot ruleSnapshot(std::optional<int64_t> length, bool visible = false) {
    OfferSnapshot snapshot;
    snapshot.currentlyVisible = visible;
    snapshot.isEligible = true;
    snapshot.toolboxAvailable = true;
    snapshot.isMacOS26OrLater = true;
    snapshot.isTavrin = true;
    snapshot.isSettled = true;
    snapshot.checkingFinished = true;
    snapshot.overlappingIssueCount = 3;
    snapshot.settledRange = length ? std::optional(TextRange{0, *length}) : std::nullopt;
    snapshot.hasLiveSelection = length && *length > 0;
    return snapshot;
}

TEST(AICursorOfferRules, PasteRulesNeedACurrentConfirmedPaste) {
    OfferSnapshot paste;
    paste.isEligible = paste.holdsPendingPaste = paste.pasteContextCurrent = paste.pasteConfirmedUsable = true;
    EXPECT_TRUE(AICursorOfferRules::useAIOnPaste(paste));
    EXPECT_FALSE(AICursorOfferRules::humanizer(paste)) << "the humanizer needs the brand and the system";
    paste.isMacOS26OrLater = paste.isTavrin = true;
    EXPECT_TRUE(AICursorOfferRules::humanizer(paste));
    for (bool OfferSnapshot::*flag : {&OfferSnapshot::holdsPendingPaste, &OfferSnapshot::pasteContextCurrent,
                                      &OfferSnapshot::pasteConfirmedUsable}) {
        OfferSnapshot missing = paste;
        missing.*flag = false;
        EXPECT_FALSE(AICursorOfferRules::useAIOnPaste(missing));
        EXPECT_FALSE(AICursorOfferRules::humanizer(missing));
    }
    paste.isEligible = false;
    EXPECT_FALSE(AICursorOfferRules::useAIOnPaste(paste));
    EXPECT_TRUE(AICursorOfferRules::humanizer(paste)) << "eligibility is not the humanizer's";
}

TEST(AICursorOfferRules, TheGrammarCheckWantsTenToAThousandCharactersAndThreeIssues) {
    const auto with = [](std::optional<int64_t> length, auto change) {
        OfferSnapshot snapshot = ruleSnapshot(length);
        change(snapshot);
        return AICursorOfferRules::grammarCheck(snapshot);
    };
    const auto same = [](OfferSnapshot &) {};
    EXPECT_FALSE(with(9, same));
    EXPECT_TRUE(with(10, same));
    EXPECT_TRUE(with(1000, same));
    EXPECT_FALSE(with(1001, same));
    EXPECT_FALSE(with(20, [](OfferSnapshot &s) { s.overlappingIssueCount = 2; }));
    EXPECT_FALSE(with(20, [](OfferSnapshot &s) { s.checkingFinished = false; })) << "waits while checking";
    EXPECT_FALSE(with(20, [](OfferSnapshot &s) { s.isTavrin = false; }));
    EXPECT_FALSE(with(20, [](OfferSnapshot &s) { s.isMacOS26OrLater = false; }));
    EXPECT_FALSE(with(20, [](OfferSnapshot &s) { s.toolboxAvailable = false; }));

    OfferSnapshot shown = ruleSnapshot(20, true);
    shown.overlappingIssueCount = 0;
    shown.checkingFinished = false;
    EXPECT_TRUE(AICursorOfferRules::grammarCheck(shown)) << "issues and checking are not asked again";
    shown.isSettled = false;
    shown.settledRange.reset();
    EXPECT_TRUE(AICursorOfferRules::grammarCheck(shown)) << "a live selection while unsettled";
    shown.hasLiveSelection = false;
    EXPECT_FALSE(AICursorOfferRules::grammarCheck(shown));
}

TEST(AICursorOfferRules, TheDefaultOfferLeavesTheGrammarCheckItsSelections) {
    OfferSnapshot plain = ruleSnapshot(20);
    plain.isTavrin = false;
    EXPECT_TRUE(AICursorOfferRules::useAI(plain));
    EXPECT_FALSE(AICursorOfferRules::useAI(ruleSnapshot(20))) << "three issues: the grammar check's";
    OfferSnapshot twoIssues = ruleSnapshot(20);
    twoIssues.overlappingIssueCount = 2;
    EXPECT_TRUE(AICursorOfferRules::useAI(twoIssues));
    twoIssues.checkingFinished = false;
    EXPECT_FALSE(AICursorOfferRules::useAI(twoIssues)) << "held back while checking";
    EXPECT_TRUE(AICursorOfferRules::useAI(ruleSnapshot(1001))) << "too long for the grammar check";
    EXPECT_FALSE(AICursorOfferRules::useAI(ruleSnapshot(0)));
    plain.isEligible = false;
    EXPECT_FALSE(AICursorOfferRules::useAI(plain));

    OfferSnapshot shown = ruleSnapshot(0, true);
    EXPECT_FALSE(AICursorOfferRules::useAI(shown));
    shown.hasLiveSelection = true;
    EXPECT_TRUE(AICursorOfferRules::useAI(shown));
    shown.isScrolling = true;
    EXPECT_FALSE(AICursorOfferRules::useAI(shown));
    shown.isScrolling = false;
    shown.isDraggingWindow = true;
    EXPECT_FALSE(AICursorOfferRules::useAI(shown));
}

// A cursor whose eligibility and locked range the test sets.
class SettableCore : public AICursorCore {
public:
    const Providers &providers() override { return m_providers; }
    AICursorContentProvider *activeContentProvider() override { return nullptr; }
    void activeProviderChanged(bool) override {}
    bool isEligible() const override { return eligible; }
    std::optional<TextRange> lockedRange() override { return locked; }
    bool eligible = true;
    std::optional<TextRange> locked;

private:
    Providers m_providers;
};

class RecordingParaphrasing : public ParaphrasingController {
public:
    void toggleParaphrasingCard(TextRange) override {}
    bool showParaphrasingCard(TextRange range) override {
        shown.append(range);
        return true;
    }
    void selectSentence(std::optional<int>) override {}
    std::shared_ptr<SentenceRange> sentenceRange(std::optional<int>) override { return nullptr; }
    void navigateTo(std::optional<int>) override {}
    void navigateToNextSentence() override {}
    void navigateToPreviousSentence() override {}
    void navigateToNextSentenceAfterApplying(std::shared_ptr<SentenceRange>) override {}
    void updateAvailableModes() override {}
    QCoro::Task<void> loadProposals(std::shared_ptr<SentenceRange>,
                                    std::optional<LanguageDetector::DetectionResult>) override {
        co_return;
    }
    void moveModeIntoVisibleRange(const ParaphrasingMode &) override {}
    QCoro::Task<void> apply(ParaphrasingProposal, std::shared_ptr<SentenceRange>) override { co_return; }
    QList<TextRange> shown;
};

class ScriptedPastes : public CopyPasteActionMonitor {
public:
    void start() override {}
};

class AICursorOfferProviders : public AICursorTestDesktop {
public:
    AICursorOfferProviders() {
        desktop->setFrame(field, QRectF(100, 50, 400, 160));
        desktop->setText(field, text);
        focusOn(notes, field);
        parseAsOnePart(field, text);
        SentenceRangeList sentences;
        sentences.append(std::make_shared<SentenceRange>(TextRange{0, 15}));
        sentences.append(std::make_shared<SentenceRange>(TextRange{15, 12}));
        checker->applyParse(checker->outcome().value().parsedTree, sentences);
        // Polls while an offer follows its changes.
        selection->start();
    }
    void select(TextRange range) {
        desktop->selectText(field, range);
        poll(2);
    }

    const QString text = QStringLiteral("I has a apple. It are blue.");
    std::shared_ptr<RecordingParaphrasing> paraphrasing = std::make_shared<RecordingParaphrasing>();
    ScopedService<ParaphrasingController> installParaphrasing{ParaphrasingController::slot(), paraphrasing};
    std::shared_ptr<ScriptedPastes> pastes = std::make_shared<ScriptedPastes>();
    ScopedService<CopyPasteActionMonitor> installPastes{CopyPasteActionMonitor::slot(), pastes};
    AXUIElement field = desktop->addElement(launch(notes), QStringLiteral("AXTextArea"));
    SettableCore core;
    std::shared_ptr<FakeAnchor> anchor = std::make_shared<FakeAnchor>(core);
};

TEST_F(AICursorOfferProviders, TheBuildersNeverShowTheProactiveOffers) {
    ProactiveGrammarCheckAICursorContentProvider grammar(core, anchor);
    select({0, 14});
    QList<OVCore::TextError> issues;
    for (int64_t start : {0, 2, 4, 6}) {
        OVCore::TextError issue;
        issue.start = start;
        issue.length = 1;
        issues.append(issue);
    }
    setMatches(*checker, issues);
    const OfferSnapshot selection = grammar.makeSnapshot();
    EXPECT_EQ(selection.settledRange, (TextRange{0, 14}));
    EXPECT_EQ(selection.overlappingIssueCount, 4);
    EXPECT_FALSE(selection.isTavrin);
    EXPECT_FALSE(AICursorOfferRules::grammarCheck(selection));

    ProactiveHumanizerAICursorContentProvider humanizer(core, anchor);
    Q_EMIT pastes->detectedPaste(DetectedPaste{{15, 12}, text.mid(15, 12), field, {}, 1});
    drain();
    EXPECT_FALSE(humanizer.pendingPaste()) << "its session takes no paste";
    EXPECT_FALSE(AICursorOfferRules::humanizer(humanizer.makeSnapshot()));
    EXPECT_FALSE(humanizer.onTap());
    EXPECT_FALSE(grammar.onTap()) << "the system version is not met";
}

TEST_F(AICursorOfferProviders, TheDefaultTapActsOnlyOnTheLockedSelection) {
    DefaultAICursorContentProvider useAI(core, anchor);
    select({0, 14});
    core.locked = TextRange{0, 13};
    EXPECT_FALSE(useAI.onTap()) << "one character off";
    EXPECT_TRUE(paraphrasing->shown.isEmpty());
    core.locked = TextRange{0, 14};
    EXPECT_TRUE(useAI.onTap());
    EXPECT_TRUE(useAI.open());
    EXPECT_EQ(paraphrasing->shown, (QList<TextRange>{{0, 14}, {0, 14}}));
}

TEST_F(AICursorOfferProviders, APasteTapOpensTheCardOnceForThatClipboard) {
    UseAIOnPasteContentProvider paste(core, anchor);
    EXPECT_FALSE(paste.onTap()) << "no paste yet";
    const auto report = [&](int editSequence) {
        Q_EMIT pastes->textEdited(editSequence);
        Q_EMIT pastes->detectedPaste(DetectedPaste{{15, 12}, text.mid(15, 12), field, {}, editSequence});
        drain();
    };
    report(1);
    EXPECT_TRUE(paste.isVisible()) << "a paste over sentences the checker knows";
    EXPECT_EQ(paste.sessionRange(), (TextRange{15, 12}));
    EXPECT_TRUE(paste.open()) << "open() is the tap";
    EXPECT_EQ(paraphrasing->shown, (QList<TextRange>{{15, 12}}));
    EXPECT_FALSE(paste.isVisible());

    report(2);
    EXPECT_FALSE(paste.pendingPaste()) << "the same clipboard again";
    EXPECT_FALSE(paste.onTap());
    EXPECT_EQ(paraphrasing->shown.size(), 1);
}

TEST_F(AICursorOfferProviders, ProactiveTapsCarryTheSubmissionIdentifier) {
    auto tracker = std::make_shared<MockTracker>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    renewAICursorSubmissionID();
    const QVariantMap expected{{"action", "opened-ai-tool"},
                               {"actionSource", "clicked-proactive-fix-grammar"},
                               {"tool", "fix-grammar"},
                               {"submissionId", aiCursorSubmissionID().toString(QUuid::WithoutBraces)}};
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::ai_cursor_interaction),
                                              std::optional(TrackerContext(TrackerContext::toolbox)), false,
                                              Tracker::EventType(Tracker::EventType::user), std::optional(notes),
                                              QVariant(), expected));
    AICursorOfferActions::trackProactiveTap("opened-ai-tool", "clicked-proactive-fix-grammar", "fix-grammar");
}

}  // namespace
