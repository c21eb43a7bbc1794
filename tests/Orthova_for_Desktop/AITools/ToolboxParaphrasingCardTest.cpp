#include "OVCore/TextFieldError.h"
#include "Orthova_for_Desktop/AITools/ActionFooter.h"
#include "Orthova_for_Desktop/AITools/CoreToolParaphrasingContainer.h"
#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardState.h"
#include "Orthova_for_Desktop/AITools/CoreToolsParaphrasingCardView.h"
#include "Orthova_for_Desktop/AITools/ToolCardContentView.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Paraphrasing/DesktopParaphrasingController.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "ParaphraserCore/ParaphraserCoreError.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include "../SilentTracker.h"
#include "../TextAreaTree.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "support/QStringPrinting.h"
#include "support/ViewRender.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::ScopedService;
using Kind = CoreToolStatus::Kind;
using V = SupportedLanguageVariant;
using M = ParaphrasingMode;

namespace {

// A checker whose rewrites name their mode and text, answering by mode after a delay or with
// an error, and recording each request.
class ParaphrasingChecker final : public Checker {
public:
    struct Answer {
        std::chrono::milliseconds delay{0};
        std::exception_ptr error;
    };
    QHash<QString, Answer> answers;
    QStringList requests;

    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &) override { return {}; }
    QCoro::Task<ParaphrasingProposal> getParaphrasingProposal(QString text, SupportedLanguageVariant,
                                                              ParaphrasingMode mode, QString,
                                                              std::optional<QUuid> submissionID) override {
        requests.append(mode.id + u' ' + text);
        const Answer answer = answers.value(mode.id);
        if (answer.delay > 0ms)
            co_await Platform::sleepFor(answer.delay);
        if (answer.error)
            std::rethrow_exception(answer.error);
        co_return ParaphrasingProposal{
            .mode = mode, .proposal = mode.id + u':' + text, .text = text, .submissionId = submissionID};
    }
};

class RecordingPphrTracker final : public SilentTracker {
public:
    struct Event {
        TrackerEvent event;
        std::optional<TrackerContext> context;
        EventType type;
        QVariantMap properties;
    };
    QList<Event> events;
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType type,
                             std::optional<QString>, QVariant, QVariantMap properties) override {
        events.append({event, context, type, std::move(properties)});
    }
    QList<Event> named(TrackerEvent event) const {
        QList<Event> found;
        for (const Event &each : events)
            if (each.event == event)
                found.append(each);
        return found;
    }
};

class CountingCardController final : public ProposalCardController {
public:
    int hidden = 0;
    void hideCard(bool) override { ++hidden; }
    void showMailSmartReply() override {}
    void showCorrectionCard(const CorrectionProposal &) override {}
};

QStringList paraphrasingModeIDs(const QList<ParaphrasingMode> &modes) {
    QStringList ids;
    for (const ParaphrasingMode &mode : modes)
        ids.append(mode.id);
    return ids;
}

class ToolboxParaphrasingCard : public testing::Test {
protected:
    void SetUp() override {
        Platform::UserDefaults &defaults = AppGroupDefaults::shared()->defaults();
        defaults.removeObject(DesktopParaphrasingController::lastSelectedModeKey);
        defaults.removeObject(PreferenceKey::lastUsedParaphrasingModes);
        defaults.removeObject(QStringLiteral("latestAppVersion"));
        CoreToolsParaphrasingCardState::proposalCache().clear();
        monitor->focus.set(AXMonitor::Focus{
            .app = {AppInfo{QStringLiteral("org.example.Writer")}, Platform::RunningApplication::empty()}});
        detect(V::en_us);
        select(QStringLiteral("It are fine."));
    }
    void TearDown() override {
        settle(1min);
        CoreToolsParaphrasingCardState::proposalCache().clear();
    }

    void detect(V variant) { detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(variant)); }
    // The card's sentences: one over text, or of the given length.
    void select(const QString &text, qsizetype length = -1) {
        setParsedTree(*checker, textAreaTreeOf(text, QStringLiteral("org.example.Writer")));
        SentenceRangeList sentences;
        sentences.append(std::make_shared<SentenceRange>(Platform::TextRange{0, length < 0 ? text.size() : length}));
        card->activeProposal.set(ActiveProposal::coreToolParaphrasing(sentences, M::general()));
    }
    // Runs what is queued, moving virtual time on by step.
    void settle(std::chrono::milliseconds step = 0ms) {
        for (int round = 0; round < 10; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        if (step > 0ms) {
            clock->advance(step);
            settle();
        }
    }
    // A card state whose start-up runs have ended.
    std::unique_ptr<CoreToolsParaphrasingCardState> makeState() {
        auto state = std::make_unique<CoreToolsParaphrasingCardState>();
        settle();
        return state;
    }
    CoreToolStatus refresh(CoreToolsParaphrasingCardState &state) {
        Platform::startOnMainActor([&state]() -> QCoro::Task<void> { co_await state.actualizeState(); });
        settle();
        return state.status.value();
    }
    static QString stored(const QString &key) {
        return AppGroupDefaults::shared()->defaults().stringForKey(key).value_or(QStringLiteral("none"));
    }
    static std::optional<QStringList> storedOrder() {
        const auto modes = AppGroupDefaults::shared()->lastUsedParaphrasingModes();
        return modes ? std::optional(paraphrasingModeIDs(*modes)) : std::nullopt;
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<ParaphrasingChecker> checker = std::make_shared<ParaphrasingChecker>();
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<LanguageDetector> detector = LanguageDetector::makeStandIn();
    ScopedService<LanguageDetector> installDetector{LanguageDetector::slot(), detector};
    std::shared_ptr<ProposalCardState> card = ProposalCardState::makeStandIn();
    ScopedService<ProposalCardState> installCard{ProposalCardState::slot(), card};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<AccountController> account = AccountController::makeStandIn();
    ScopedService<AccountController> installAccount{AccountController::slot(), account};
    std::shared_ptr<RecordingPphrTracker> tracker = std::make_shared<RecordingPphrTracker>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<InMemoryCrashReporter> reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
};

TEST_F(ToolboxParaphrasingCard, TheLimitsByLengthPlanAndMode) {
    const struct {
        qsizetype length;
        bool premium;
        Kind general;
        Kind natural;
    } cases[] = {
        {500, false, Kind::proposal, Kind::proposal},
        {500, true, Kind::proposal, Kind::proposal},
        {501, false, Kind::freeUserCharactersLimitReached, Kind::proposal},
        {501, true, Kind::proposal, Kind::proposal},
        {3000, false, Kind::freeUserCharactersLimitReached, Kind::proposal},
        {3000, true, Kind::proposal, Kind::proposal},
        {3001, false, Kind::premiumCharactersLimitReached, Kind::premiumCharactersLimitReached},
        {3001, true, Kind::premiumCharactersLimitReached, Kind::premiumCharactersLimitReached},
    };
    const auto state = makeState();
    for (const auto &testCase : cases) {
        for (const M &mode : {M::general(), M::natural()}) {
            SCOPED_TRACE(QStringLiteral("%1 units, %2, %3")
                             .arg(testCase.length)
                             .arg(testCase.premium ? "premium" : "free", mode.id)
                             .toStdString());
            account->isPremium.set(testCase.premium);
            select(QString(3001, u'a'), testCase.length);
            state->setFixedModes(QList{mode});
            CoreToolsParaphrasingCardState::proposalCache().clear();
            checker->requests.clear();
            const Kind expected = mode == M::natural() ? testCase.natural : testCase.general;
            EXPECT_EQ(refresh(*state).kind, expected);
            EXPECT_EQ(checker->requests.size(), expected == Kind::proposal ? 1 : 0);
        }
    }
}

TEST_F(ToolboxParaphrasingCard, WithoutSentencesTheCardShowsAnErrorAndReportsIt) {
    card->activeProposal.set(ActiveProposal::none());
    const auto state = makeState();
    QList<Kind> statuses;
    state->status.subscribe(state.get(), [&](const CoreToolStatus &status) { statuses.append(status.kind); });
    EXPECT_EQ(refresh(*state).kind, Kind::error);
    EXPECT_EQ(state->selectedSentenceRange.value(), nullptr);
    EXPECT_TRUE(statuses.contains(Kind::loading));
    ASSERT_FALSE(reporter->captures().empty());
    EXPECT_TRUE(reporter->captures().back().text.contains("emptySource"))
        << reporter->captures().back().text.toStdString();
    EXPECT_TRUE(checker->requests.isEmpty());
}

TEST_F(ToolboxParaphrasingCard, TheModesOfEachLanguageInTheirOrder) {
    const struct {
        const char *name;
        LanguageDetector::DetectionResult detection;
        std::optional<QStringList> used;
        QStringList modes;
        QString selected;
    } cases[] = {
        {"English, nothing used",
         LanguageDetector::DetectionResult::detected(V::en_us),
         std::nullopt,
         {"general", "all", "formality", "simplicity"},
         "general"},
        {"German, used first",
         LanguageDetector::DetectionResult::detected(V::de_de),
         QStringList{"simplicity", "all"},
         {"simplicity", "all", "general", "formality"},
         "general"},
        {"Italian: the premium modes are not offered",
         LanguageDetector::DetectionResult::detected(V::it),
         std::nullopt,
         {"general", "all"},
         "general"},
        {"no paraphrasing language",
         LanguageDetector::DetectionResult::unsupported(QStringLiteral("hi")),
         std::nullopt,
         {},
         "general"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (testCase.used) {
            QList<ParaphrasingMode> used;
            for (const QString &id : *testCase.used)
                used.append(*ParaphrasingMode::fromRawValue(id));
            AppGroupDefaults::shared()->setLastUsedParaphrasingModes(used);
        } else {
            AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::lastUsedParaphrasingModes);
        }
        detector->sourceLanguage.set(testCase.detection);
        const auto state = makeState();
        EXPECT_EQ(paraphrasingModeIDs(state->availableModes.value()), testCase.modes);
        EXPECT_EQ(state->selectedMode.value().id, testCase.selected);
    }
}

TEST_F(ToolboxParaphrasingCard, AStoredModeTheLanguageLacksFallsBackToTheFirst) {
    AppGroupDefaults::shared()->defaults().setObject(DesktopParaphrasingController::lastSelectedModeKey,
                                                     QStringLiteral("formality"));
    detect(V::it);
    const auto state = makeState();
    // Neither mode was used, so the order is the modes' own.
    EXPECT_EQ(paraphrasingModeIDs(state->availableModes.value()), (QStringList{"all", "general"}));
    EXPECT_EQ(state->selectedMode.value().id, "all");
    // Garbage under either key reads as general.
    AppGroupDefaults::shared()->defaults().setObject(DesktopParaphrasingController::lastSelectedModeKey, 42);
    EXPECT_EQ(CoreToolsParaphrasingCardState::lastSelectedMode().id, "general");
    AppGroupDefaults::shared()->defaults().setObject(PreferenceKey::lastUsedParaphrasingModes,
                                                     QStringLiteral("not a list"));
    EXPECT_EQ(paraphrasingModeIDs(CoreToolsParaphrasingCardState::lastUsedModes()), QStringList{"general"});
}

TEST_F(ToolboxParaphrasingCard, APinnedNaturalSurvivesTheModeListAndIsRemembered) {
    auto state = std::make_unique<CoreToolsParaphrasingCardState>();
    EXPECT_TRUE(state->setFixedModes(QList{M::natural()}));
    settle();
    EXPECT_EQ(state->selectedMode.value().id, "natural");
    EXPECT_EQ(paraphrasingModeIDs(state->offeredModes()), QStringList{"natural"});
    EXPECT_EQ(state->availableModes.value().size(), 4) << "still computed";
    EXPECT_EQ(stored(DesktopParaphrasingController::lastSelectedModeKey), "natural");
    EXPECT_EQ(state->status.value(), CoreToolStatus::proposal("It are fine.", "natural:It are fine."));
    EXPECT_FALSE(state->setFixedModes(std::nullopt));
    EXPECT_EQ(state->selectedMode.value().id, "natural");

    // A later card without a pin falls back to its first mode.
    state.reset();
    const auto later = makeState();
    EXPECT_EQ(later->selectedMode.value().id, "general");
}

TEST_F(ToolboxParaphrasingCard, ChoosingTheFourthModeMovesItToTheThirdPlace) {
    const auto state = makeState();
    ASSERT_EQ(paraphrasingModeIDs(state->availableModes.value()),
              (QStringList{"general", "all", "formality", "simplicity"}));
    state->selectedMode.set(M::formality());
    settle();
    EXPECT_EQ(storedOrder(), std::nullopt) << "a visible mode stores nothing";
    state->selectedMode.set(M::simplicity());
    settle();
    const QStringList promoted{"general", "all", "simplicity", "formality"};
    EXPECT_EQ(paraphrasingModeIDs(state->availableModes.value()), promoted);
    EXPECT_EQ(storedOrder(), promoted);
    EXPECT_EQ(stored(DesktopParaphrasingController::lastSelectedModeKey), "simplicity");

    // Fewer than three modes: nothing is stored.
    AppGroupDefaults::shared()->defaults().removeObject(PreferenceKey::lastUsedParaphrasingModes);
    detect(V::it);
    const auto italian = makeState();
    ASSERT_EQ(italian->availableModes.value().size(), 2);
    italian->selectedMode.set(M::all());
    settle();
    EXPECT_EQ(storedOrder(), std::nullopt);
}

TEST_F(ToolboxParaphrasingCard, ACacheHitSendsNoRequestButShowsLoadingFirst) {
    const auto state = makeState();
    ASSERT_EQ(state->status.value().kind, Kind::proposal);
    state->selectedMode.set(M::formality());
    settle();
    EXPECT_EQ(checker->requests, (QStringList{"general It are fine.", "formality It are fine."}));
    QList<Kind> statuses;
    state->status.subscribe(state.get(), [&](const CoreToolStatus &status) { statuses.append(status.kind); });
    statuses.clear();
    state->selectedMode.set(M::general());
    settle();
    EXPECT_EQ(checker->requests.size(), 2) << "no request for a cached rewrite";
    EXPECT_EQ(statuses, (QList{Kind::loading, Kind::proposal}));
    EXPECT_EQ(state->status.value().suggestion, "general:It are fine.");
    // Shared by every card.
    const auto other = makeState();
    EXPECT_EQ(checker->requests.size(), 2);
    EXPECT_EQ(other->status.value().suggestion, "general:It are fine.");
}

TEST_F(ToolboxParaphrasingCard, ALateOutcomeOfAModeNoLongerSelectedIsDropped) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a stale failure" : "a stale success");
        CoreToolsParaphrasingCardState::proposalCache().clear();
        checker->answers.clear();
        const auto state = makeState();
        checker->answers.insert(QStringLiteral("all"),
                                {5s, fails ? std::make_exception_ptr(std::runtime_error("late")) : nullptr});
        state->selectedMode.set(M::all());
        settle();
        EXPECT_EQ(state->status.value().kind, Kind::loading);
        state->selectedMode.set(M::formality());
        settle();
        const CoreToolStatus newer = CoreToolStatus::proposal("It are fine.", "formality:It are fine.");
        EXPECT_EQ(state->status.value(), newer);
        settle(5s);
        EXPECT_EQ(state->status.value(), newer);
        EXPECT_TRUE(reporter->captures().empty());
    }
}

TEST_F(ToolboxParaphrasingCard, ACardClosedWhileItsRequestRunsEndsQuietly) {
    checker->answers.insert(QStringLiteral("general"), {5s, nullptr});
    auto state = std::make_unique<CoreToolsParaphrasingCardState>();
    settle();
    ASSERT_EQ(state->status.value().kind, Kind::loading);
    state.reset();
    settle(5s);
    EXPECT_EQ(CoreToolsParaphrasingCardState::proposalCache().size(), 1) << "the answer still fills the cache";
}

TEST_F(ToolboxParaphrasingCard, FailuresMapToStatusesAndTheUnexpectedAreReported) {
    using ParaphraserCore::ParaphraserCoreError;
    using CoreCategory = ParaphraserCore::ParaphraserCoreErrorCategory;
    using OVCore::TextFieldError;
    using FieldCategory = OVCore::TextFieldErrorCategory;
    const struct {
        const char *name;
        std::exception_ptr error;
        bool premium;
        CoreToolStatus status;
        bool reported;
    } cases[] = {
        {"unsupported language", std::make_exception_ptr(CoreToolsError::unsupportedLanguage("Klingon")), false,
         CoreToolStatus::unsupportedLanguage("Klingon"), false},
        {"engine rate limit", std::make_exception_ptr(TextFieldError(FieldCategory::tooManyRequests)), false,
         CoreToolStatus::of(Kind::tooManyRequests), false},
        {"engine premium", std::make_exception_ptr(TextFieldError(FieldCategory::premiumNeeded)), false,
         CoreToolStatus::of(Kind::premiumTeaser), false},
        {"engine other", std::make_exception_ptr(TextFieldError(FieldCategory::inputTooLong)), false,
         CoreToolStatus::of(Kind::error), true},
        {"core rate limit", std::make_exception_ptr(ParaphraserCoreError(CoreCategory::tooManyRequests)), false,
         CoreToolStatus::of(Kind::tooManyRequests), false},
        {"too long, free", std::make_exception_ptr(ParaphraserCoreError(CoreCategory::inputTooLong)), false,
         CoreToolStatus::of(Kind::freeUserCharactersLimitReached), false},
        {"too long, premium", std::make_exception_ptr(ParaphraserCoreError(CoreCategory::inputTooLong)), true,
         CoreToolStatus::of(Kind::premiumCharactersLimitReached), false},
        {"core premium", std::make_exception_ptr(ParaphraserCoreError(CoreCategory::premiumRequired)), false,
         CoreToolStatus::of(Kind::premiumTeaser), false},
        {"core other", std::make_exception_ptr(ParaphraserCoreError(CoreCategory::connectionError)), false,
         CoreToolStatus::of(Kind::error), true},
        {"an empty rewrite", std::make_exception_ptr(CoreToolsError::of(CoreToolsError::Kind::emptyResult)), false,
         CoreToolStatus::of(Kind::error), true},
        {"anything else", std::make_exception_ptr(std::runtime_error("boom")), false, CoreToolStatus::of(Kind::error),
         true},
    };
    const auto state = makeState();
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CoreToolsParaphrasingCardState::proposalCache().clear();
        const std::size_t reports = reporter->captures().size();
        account->isPremium.set(testCase.premium);
        checker->answers.insert(QStringLiteral("general"), {0ms, testCase.error});
        EXPECT_EQ(refresh(*state), testCase.status);
        EXPECT_EQ(reporter->captures().size() - reports, testCase.reported ? 1u : 0u);
        EXPECT_TRUE(CoreToolsParaphrasingCardState::proposalCache().isEmpty());
    }
    // An outdated version reports nothing.
    const std::size_t reports = reporter->captures().size();
    AppGroupDefaults::shared()->defaults().setObject(QStringLiteral("latestAppVersion"), QStringLiteral("999.0.0"));
    checker->answers.insert(QStringLiteral("general"), {0ms, std::make_exception_ptr(std::runtime_error("boom"))});
    EXPECT_EQ(refresh(*state).kind, Kind::error);
    EXPECT_EQ(reporter->captures().size(), reports);
}

TEST_F(ToolboxParaphrasingCard, AVariantOutsideTheTwelveIsUnsupportedByItsName) {
    detect(V::fr);
    const auto state = makeState();
    EXPECT_EQ(state->status.value(), CoreToolStatus::unsupportedLanguage(V(V::fr).languageName()));
    detector->sourceLanguage.set(LanguageDetector::DetectionResult::unsupported(QStringLiteral("hi")));
    EXPECT_EQ(refresh(*state), CoreToolStatus::unsupportedLanguage("hi"));
    EXPECT_TRUE(checker->requests.isEmpty());
    EXPECT_TRUE(reporter->captures().empty());
}

TEST_F(ToolboxParaphrasingCard, TheCardsEvents) {
    const auto state = makeState();
    EXPECT_TRUE(tracker->named(TrackerEvent::pphr_interaction).isEmpty()) << "the first mode is no change";
    state->selectedMode.set(M::formality());
    settle();
    const auto changes = tracker->named(TrackerEvent::pphr_interaction);
    ASSERT_EQ(changes.size(), 1);
    const QVariantMap &change = changes[0].properties;
    EXPECT_EQ(changes[0].context, TrackerContext::toolbox);
    EXPECT_EQ(change.value("action"), "opened-new-mode");
    EXPECT_EQ(change.value("actionSource"), "clicked-pphr-mode");
    EXPECT_EQ(change.value("mode"), "FORMAL");
    EXPECT_EQ(change.value("strength"), 9);
    EXPECT_EQ(change.value("previousMode"), "STANDARD");
    EXPECT_EQ(change.value("language"), "en");
    EXPECT_EQ(change.value("modelId"), 0);

    tracker->events.clear();
    state->trackShownResult();
    state->trackAppliedSuggestion();
    state->trackCopiedSuggestion();
    CoreToolsParaphrasingCardState::trackAbsoluteCharacterLimit();
    ASSERT_EQ(tracker->events.size(), 4);
    const QVariantMap &shown = tracker->events[0].properties;
    EXPECT_EQ(shown.value("action"), "submitted-sentence");
    EXPECT_EQ(shown.value("actionSource"), "clicked-paraphraser");
    EXPECT_EQ(shown.value("submissionId"), state->submissionId.toString(QUuid::WithoutBraces));
    EXPECT_EQ(shown.value("sentenceStartIndex"), 0);
    EXPECT_EQ(shown.value("sentenceEndIndex"), 12);
    EXPECT_EQ(shown.value("selectedSentenceCount"), 1);
    const QVariantMap &applied = tracker->events[1].properties;
    EXPECT_EQ(applied.value("action"), "selected-sentence-from-beam");
    EXPECT_EQ(applied.value("actionSource"), "clicked-apply");
    EXPECT_EQ(applied.value("submissionId"), QVariant(state->submissionId));
    EXPECT_EQ(applied.value("sentenceEndIndex"), 12);
    EXPECT_EQ(tracker->events[2].event, TrackerEvent::copied_sentence_from_beams);
    EXPECT_EQ(tracker->events[2].context, TrackerContext::three_beam);
    EXPECT_EQ(tracker->events[3].event, TrackerEvent::coretools_character_limit_reached);
    EXPECT_EQ(tracker->events[3].type, Tracker::EventType::system);

    // Without sentences the shown event says -1.
    state->selectedSentenceRange.set(nullptr);
    state->trackShownResult();
    EXPECT_EQ(tracker->events.constLast().properties.value("sentenceStartIndex"), -1);
    EXPECT_EQ(tracker->events.constLast().properties.value("sentenceEndIndex"), -1);
}

TEST_F(ToolboxParaphrasingCard, TheContainerPinsItsModeAndItsBackHidesTheCard) {
    const auto controller = std::make_shared<CountingCardController>();
    ScopedService<ProposalCardController> installController{ProposalCardController::slot(), controller};
    CoreToolParaphrasingContainer container(M::natural());
    container.resize(440, 320);
    container.show();
    settle();
    EXPECT_EQ(container.cardState().selectedMode.value().id, "natural");
    EXPECT_EQ(container.cardView().header().items(), QList{M::natural()});
    ASSERT_NE(container.cardView().footer().backButton(), nullptr);
    container.cardView().footer().backButton()->click();
    EXPECT_EQ(controller->hidden, 1);
}

TEST_F(ToolboxParaphrasingCard, TheCardRendersWithItsFourModes) {
    account->isPremium.set(true);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance scoped(appearance);
        const auto state = makeState();
        CoreToolsParaphrasingCardView view(*state, [] {});
        view.resize(440, 320);
        view.show();
        settle(1100ms);
        EXPECT_EQ(view.header().inlineButtons().size(), 4);
        TestSupport::saveRender(
            view,
            QStringLiteral("ai-tools/paraphrasing-card-%1.png").arg(appearance == Appearance::dark ? "dark" : "light"));
    }
}

}  // namespace
