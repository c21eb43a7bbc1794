#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Paraphrasing/DesktopParaphrasingController.h"
#include "Orthova_for_Desktop/RecordingCheckerTasks.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/SilentTracker.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/SlotCorrectionNeighbours.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/QStringPrinting.h"
#include "support/RunTask.h"
#include "support/TemporarySettings.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

using namespace std::chrono_literals;
using namespace Orthova;
using Platform::ScopedService;
using Platform::TextRange;
using testing::ElementsAre;

namespace {

const QString writerApp = QStringLiteral("org.example.Writer");

// Sentences at the given starts, each ten units long; the checker answers the proposals a
// test sets, after fetchTime on the task clock.
class FetchingChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override {
        return {QRectF(double(sentence.range.location), 5, 10, 12)};
    }
    QCoro::Task<QList<ParaphrasingProposal>> getParaphrasingProposals(SentenceRange sentence, QString bundleID,
                                                                      Platform::CancellationToken token) override {
        fetches << QStringLiteral("%1 in %2").arg(sentence.description(), bundleID);
        const QList<ParaphrasingProposal> answer = answers.value(sentence.range.location);
        try {
            co_await Platform::sleepFor(fetchTime, token);
        } catch (const Platform::CancellationError &) {
            co_return {};
        }
        co_return answer;
    }

    void setSentences(const QList<int64_t> &starts, int64_t length = 10) {
        SentenceRangeList sentences;
        for (const int64_t start : starts)
            sentences.append(std::make_shared<SentenceRange>(TextRange{start, length}));
        applyParse(outcome().value().parsedTree, sentences);
    }

    std::chrono::milliseconds fetchTime = 1s;
    QHash<int64_t, QList<ParaphrasingProposal>> answers;
    QStringList fetches;
};

class RecordingCardState final : public ProposalCardState {
public:
    void refreshActiveProposal() override {}
    void clearActiveProposal() override {
        calls << QStringLiteral("clear");
        activeProposal.set(ActiveProposal::none());
    }
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const CorrectionProposal &) const override { return false; }
    void showParaphrasing(std::shared_ptr<SentenceRange> sentence) override {
        calls << QStringLiteral("show %1").arg(sentence->description());
        activeProposal.set(ActiveProposal::paraphrasing(std::move(sentence)));
    }
    QStringList calls;
};

class RecordingCardController final : public ProposalCardController {
public:
    void hideCard(bool) override {}
    void showMailSmartReply() override {}
    void showCorrectionCard(const CorrectionProposal &) override {}
    void updateWindowPosition(const QList<QRectF> &frames, bool isLargeCard) override {
        placements << QStringLiteral("%1 frames at %2%3")
                          .arg(frames.size())
                          .arg(frames.value(0).x())
                          .arg(isLargeCard ? " large" : "");
    }
    QStringList placements;
};

class ModeEventTracker final : public SilentTracker {
public:
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool, EventType,
                             std::optional<QString> appID, QVariant, QVariantMap properties) override {
        if (event == TrackerEvent::pphr_interaction && context == TrackerContext::toolbox)
            events << QStringLiteral("%1 %2 from %3 strength %4 in %5")
                          .arg(properties.value("action").toString(), properties.value("mode").toString(),
                               properties.value("previousMode").toString(), properties.value("strength").toString(),
                               appID.value_or("nil"));
    }
    QStringList events;
};

ParaphrasingProposal proposalOf(const ParaphrasingMode &mode, const QString &text) {
    return {.mode = mode, .proposal = text, .text = QStringLiteral("sentence")};
}

class ParaphrasingControllerTest : public TemporarySettings<> {
protected:
    ParaphrasingControllerTest() : TemporarySettings(QStringLiteral("paraphrasing-controller")) {}

    void SetUp() override {
        TemporarySettings::SetUp();
        installedDefaults.emplace(AppGroupDefaults::slot(), store);
        monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{writerApp}, Platform::RunningApplication::empty()}});
        checker->setSentences({0, 12, 24});
        controller = std::make_shared<DesktopParaphrasingController>(
            DesktopParaphrasingController::Neighbours{.monitor = monitor,
                                                      .checker = checker,
                                                      .tasks = tasks,
                                                      .detector = detector,
                                                      .cardState = card,
                                                      .card = window});
        controller->start();
        QCoreApplication::processEvents();
    }

    // Loads the sentence's proposals and lets the fetch take its time.
    void load(int sentence, std::optional<LanguageDetector::DetectionResult> language =
                                LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::en_us)) {
        pending.push_back(controller->loadProposals(checker->sentenceRanges().value().at(sentence), language));
    }
    QStringList modeIds() const {
        QStringList ids;
        for (const ParaphrasingMode &mode : controller->availableModes.value())
            ids << mode.id;
        return ids;
    }
    QStringList logLines() const { return log.lines(); }
    bool logged(const char *part) const { return !logLines().filter(QLatin1StringView(part)).isEmpty(); }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installedClock{Platform::TaskClock::slot(), clock};
    std::optional<ScopedService<AppGroupDefaults>> installedDefaults;
    std::shared_ptr<FetchingChecker> checker = std::make_shared<FetchingChecker>();
    ScopedService<Checker> installedChecker{Checker::slot(), checker};
    std::shared_ptr<RecordingCardState> card = std::make_shared<RecordingCardState>();
    ScopedService<ProposalCardState> installedCard{ProposalCardState::slot(), card};
    std::shared_ptr<RecordingCardController> window = std::make_shared<RecordingCardController>();
    ScopedService<ProposalCardController> installedWindow{ProposalCardController::slot(), window};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installedMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<LanguageDetector> detector = LanguageDetector::makeStandIn();
    ScopedService<LanguageDetector> installedDetector{LanguageDetector::slot(), detector};
    std::shared_ptr<ModeEventTracker> tracker = std::make_shared<ModeEventTracker>();
    ScopedService<Tracker> installedTracker{Tracker::slot(), tracker};
    std::shared_ptr<RecordingCheckerTasks> tasks = std::make_shared<RecordingCheckerTasks>();
    ScopedService<CheckerTasks> installedTasks{CheckerTasks::slot(), tasks};
    LogCapture log{LogCapture::Filter{.category = QStringLiteral("ParaphrasingController")}};
    std::shared_ptr<DesktopParaphrasingController> controller;
    std::vector<QCoro::Task<void>> pending;
};

TEST_F(ParaphrasingControllerTest, TheCardOpensAtTheFirstSentenceTheSelectionTouches) {
    EXPECT_EQ(controller->sentenceRangesCount.value(), 3);
    EXPECT_TRUE(controller->showParaphrasingCard(TextRange{14, 20}));
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 1);
    EXPECT_THAT(card->calls, ElementsAre("show Text range: 12 <-> 22"));
    EXPECT_THAT(window->placements, ElementsAre("1 frames at 12 large"));

    // A caret at most four units after a sentence opens it; one further away opens nothing.
    EXPECT_TRUE(controller->showParaphrasingCard(TextRange{38, 0}));
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 2);
    EXPECT_FALSE(controller->showParaphrasingCard(TextRange{60, 0}));
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 2);
    EXPECT_TRUE(logged("no sentence ranges found in selection {60, 0}"))
        << logLines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ParaphrasingControllerTest, TheShortcutOpensAfterACheckAndClosesAShownCard) {
    checker->status.set(Checker::Status::Case::checking);
    controller->toggleParaphrasingCard(TextRange{1, 0});
    EXPECT_TRUE(card->calls.isEmpty());

    checker->status.set(Checker::Status::Case::done);
    controller->toggleParaphrasingCard(TextRange{1, 0});
    EXPECT_THAT(card->calls, ElementsAre("show Text range: 0 <-> 10"));

    checker->status.set(Checker::Status::Case::checking);
    controller->toggleParaphrasingCard(TextRange{1, 0});
    EXPECT_THAT(card->calls, ElementsAre("show Text range: 0 <-> 10", "clear"));
    EXPECT_EQ(controller->selectedSentenceIndex.value(), std::nullopt);
}

TEST_F(ParaphrasingControllerTest, NavigationStaysInsideTheSentences) {
    controller->navigateToNextSentence();
    EXPECT_TRUE(logged("index is nil")) << logLines().join(QLatin1Char('\n')).toStdString();
    controller->navigateTo(0);
    controller->navigateToPreviousSentence();
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 0);
    EXPECT_TRUE(logged("index -1 is out of bounds 0...2")) << logLines().join(QLatin1Char('\n')).toStdString();
    controller->navigateToNextSentence();
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 1);
    EXPECT_EQ(card->calls.last(), "show Text range: 12 <-> 22");
}

TEST_F(ParaphrasingControllerTest, AfterARewriteTheCardMovesPastTheRewrittenSentence) {
    controller->navigateTo(2);
    const std::shared_ptr<SentenceRange> rewritten = checker->sentenceRanges().value().at(2);
    // The recheck split the rewrite into two sentences: the second half is next.
    checker->setSentences({0, 12, 24, 30});
    controller->navigateToNextSentenceAfterApplying(rewritten);
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 3);
    // On the last sentence there is no next one: the card stays.
    controller->navigateToNextSentenceAfterApplying(checker->sentenceRanges().value().at(3));
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 3);
    EXPECT_TRUE(logged("index 4 is out of bounds 0...3")) << logLines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ParaphrasingControllerTest, ModesFollowTheLanguageAndTheStoredChoices) {
    EXPECT_EQ(modeIds(), (QStringList{"all", "general", "formality", "simplicity"}));
    EXPECT_EQ(controller->filterByMode.value().id, "general");

    store->setLastUsedParaphrasingModes(QList<ParaphrasingMode>{ParaphrasingMode::simplicity()});
    store->defaults().setObject(QStringLiteral("lastSelectedParaphrasingMode"), QStringLiteral("formality"));
    controller->updateAvailableModes();
    EXPECT_EQ(modeIds(), (QStringList{"simplicity", "all", "general", "formality"}));
    EXPECT_EQ(controller->filterByMode.value().id, "formality");

    // Italian offers no formality: the first available mode is chosen, stored and reported.
    checker->language.set(SupportedLanguageVariant::it);
    controller->updateAvailableModes();
    EXPECT_EQ(modeIds(), (QStringList{"all", "general"}));
    EXPECT_EQ(controller->filterByMode.value().id, "all");
    EXPECT_EQ(store->defaults().object(QStringLiteral("lastSelectedParaphrasingMode")), QStringLiteral("all"));
    EXPECT_THAT(tracker->events,
                ElementsAre("opened-new-mode FORMAL from STANDARD strength 9 in org.example.Writer",
                            "opened-new-mode UNDEFINED from FORMAL strength -1 in org.example.Writer"));

    store->defaults().setObject(QStringLiteral("lastSelectedParaphrasingMode"), QStringLiteral("poetic"));
    controller->filterByMode.set(ParaphrasingMode::general());
    controller->updateAvailableModes();
    EXPECT_EQ(controller->filterByMode.value().id, "general");
}

TEST_F(ParaphrasingControllerTest, AChosenModeIsRememberedAndKeptVisible) {
    QList<ParaphrasingMode> changes;
    QObject receiver;
    QObject::connect(controller.get(), &ParaphrasingController::filterByModeChanged, &receiver,
                     [&](const ParaphrasingMode &current, const ParaphrasingMode &) { changes << current; });
    controller->filterByMode.set(ParaphrasingMode::simplicity());
    controller->filterByMode.set(ParaphrasingMode::simplicity());
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(store->defaults().object(QStringLiteral("lastSelectedParaphrasingMode")), QStringLiteral("simplicity"));
    EXPECT_EQ(tracker->events.size(), 1);
    EXPECT_EQ(store->lastUsedParaphrasingModes(), std::nullopt);

    controller->availableModes.set({ParaphrasingMode::all(), ParaphrasingMode::general(), ParaphrasingMode::formality(),
                                    ParaphrasingMode::simplicity(), ParaphrasingMode::natural(),
                                    ParaphrasingMode::academic()});
    controller->moveModeIntoVisibleRange(ParaphrasingMode::formality());
    EXPECT_EQ(store->lastUsedParaphrasingModes(), std::nullopt);
    controller->moveModeIntoVisibleRange(ParaphrasingMode::academic());
    EXPECT_EQ(modeIds(), (QStringList{"all", "general", "formality", "academic", "simplicity", "natural"}));
    const std::optional<QStringList> stored =
        store->defaults().object(QStringLiteral("lastUsedParaphrasingModes")).toStringList();
    EXPECT_EQ(stored, (QStringList{"all", "general", "formality", "academic", "simplicity", "natural"}));
}

TEST_F(ParaphrasingControllerTest, ALoadStoresTheProposalsOrEmpty) {
    checker->answers[0] = {proposalOf(ParaphrasingMode::general(), "One."),
                           proposalOf(ParaphrasingMode::formality(), "Uno.")};
    load(0);
    clock->advance(1s);
    ASSERT_EQ(controller->proposals.value().state(), ParaphrasingController::Proposals::Case::loaded);
    EXPECT_EQ(controller->proposals.value().data()->size(), 2);
    EXPECT_THAT(checker->fetches, ElementsAre("Text range: 0 <-> 10 in org.example.Writer"));

    load(1);
    clock->advance(1s);
    EXPECT_EQ(controller->proposals.value(), ParaphrasingController::Proposals::empty());

    // An unsupported language and a missing focus load nothing.
    controller->proposals.set(ParaphrasingController::Proposals::loading());
    load(0, LanguageDetector::DetectionResult::unsupported(QStringLiteral("hi")));
    EXPECT_EQ(controller->proposals.value(), ParaphrasingController::Proposals::empty());
    monitor->focus.set(std::nullopt);
    controller->proposals.set(ParaphrasingController::Proposals::loading());
    load(0);
    EXPECT_EQ(controller->proposals.value(), ParaphrasingController::Proposals::empty());
    EXPECT_EQ(checker->fetches.size(), 2);
    EXPECT_TRUE(logged("current app bundle ID is nil")) << logLines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ParaphrasingControllerTest, TheTimeLimitEndsASlowLoadEmpty) {
    checker->answers[0] = {proposalOf(ParaphrasingMode::general(), "Late.")};
    checker->fetchTime = 30s;
    controller->proposals.set(ParaphrasingController::Proposals::loading());
    load(0);
    clock->advance(9s);
    EXPECT_EQ(controller->proposals.value().state(), ParaphrasingController::Proposals::Case::loading);
    clock->advance(1s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pending.back().isReady(); }));
    EXPECT_EQ(controller->proposals.value(), ParaphrasingController::Proposals::empty());
}

TEST_F(ParaphrasingControllerTest, AStaleLoadIsDropped) {
    checker->answers[0] = {proposalOf(ParaphrasingMode::general(), "Old sentence.")};
    checker->answers[12] = {proposalOf(ParaphrasingMode::general(), "New sentence.")};
    controller->navigateTo(0);
    checker->fetchTime = 5s;
    load(0);
    controller->navigateTo(1);
    checker->fetchTime = 1s;
    load(1);
    clock->advance(1s);
    clock->advance(4s);
    ASSERT_EQ(controller->proposals.value().state(), ParaphrasingController::Proposals::Case::loaded);
    EXPECT_EQ(controller->proposals.value().data()->first().proposal, "New sentence.");
}

TEST_F(ParaphrasingControllerTest, ACheckEndingDuringTheLoadKeepsItsResult) {
    checker->answers[0] = {proposalOf(ParaphrasingMode::general(), "Rewritten.")};
    controller->navigateTo(0);
    controller->proposals.set(ParaphrasingController::Proposals::loading());
    load(0);
    // The check renews the ranges; the first sentence is one character longer now.
    checker->setSentences({0, 12, 24}, 11);
    clock->advance(1s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pending.back().isReady(); }));
    ASSERT_EQ(controller->proposals.value().state(), ParaphrasingController::Proposals::Case::loaded)
        << "the card would keep loading";
    EXPECT_EQ(controller->proposals.value().data()->first().proposal, "Rewritten.");
}

// Writes what it is asked into nothing and records it.
class RecordingTextWriter final : public TextReplacer {
public:
    QCoro::Task<ReplacementResult> replace(QString text, TextRange range, QString replacement, Platform::AXUIElement,
                                           QString app, bool, std::optional<CorrectionProposal>) override {
        writes << QStringLiteral("%1 at %2 -> %3 in %4").arg(text, range.description(), replacement, app);
        co_return ReplacementResult{};
    }
    QCoro::Task<ReplacementResult> replace(CorrectionProposal, QString, Platform::AXUIElement, QString, bool) override {
        co_return ReplacementResult{};
    }
    QStringList writes;
};

// A recheck that ends at once with the sentences a test gives.
class RecheckingTasks final : public CheckerTasks {
public:
    explicit RecheckingTasks(FetchingChecker &checker) : m_checker(checker) {}
    QCoro::Task<void> checkText(std::optional<QString> app, bool sendToServer,
                                std::function<void()> completion) override {
        requests << QStringLiteral("check %1%2").arg(app.value_or("nil"), sendToServer ? " sending" : "");
        m_checker.setSentences(sentencesAfterwards);
        if (completion)
            completion();
        co_return;
    }
    QCoro::Task<void> checkAfterWrite(QString, QList<OVCore::TextError>) override { co_return; }
    void cancelCheck() override {}
    QCoro::Task<void> recalculateProposalPositions(std::optional<QString>) override { co_return; }
    QList<int64_t> sentencesAfterwards;
    QStringList requests;

private:
    FetchingChecker &m_checker;
};

TEST_F(ParaphrasingControllerTest, AnAppliedProposalIsWrittenRecheckedAndTheCardMovesOn) {
    const auto desktop = Platform::SimulatedDesktop::create();
    const ScopedService<Platform::AXBackend> installedDesktop(Platform::AXBackend::slot(), desktop);
    Platform::SimulatedDesktop::ApplicationFacts facts;
    facts.pid = 811;
    facts.bundleIdentifier = writerApp;
    const Platform::AXUIElement area = desktop->addElement(
        desktop->addWindow(desktop->launchApplication(facts), 1, QRectF(0, 0, 500, 500)), QStringLiteral("AXTextArea"));
    const QString text = QStringLiteral("It's a tset. Then more. And the end.");
    desktop->setText(area, text);
    monitor->focus.set(
        AXMonitor::Focus{.app = {AppInfo{writerApp}, Platform::RunningApplication::empty()}, .element = area});
    setParsedTree(*checker, ContentParser::ParsedTree(
                                {ContentParser::TextPart(area, text, std::nullopt, 0, 0, QStringLiteral("AXTextArea"),
                                                         ContentParser::TextPartType::inline_,
                                                         ContentParser::defaultTextPartSeparators())},
                                {}, {}));
    const auto writer = std::make_shared<RecordingTextWriter>();
    const auto rechecks = std::make_shared<RecheckingTasks>(*checker);
    const ScopedService<CheckerTasks> installedRechecks(CheckerTasks::slot(), rechecks);
    const ScopedService<CorrectionHelper> installedHelper(CorrectionHelper::slot(),
                                                          makeHelperOverSlots(writer, writer));
    rechecks->sentencesAfterwards = {0, 14, 24};
    // A controller over the rechecking tasks.
    controller =
        std::make_shared<DesktopParaphrasingController>(DesktopParaphrasingController::Neighbours{.monitor = monitor,
                                                                                                  .checker = checker,
                                                                                                  .tasks = rechecks,
                                                                                                  .detector = detector,
                                                                                                  .cardState = card,
                                                                                                  .card = window});
    controller->start();

    controller->navigateTo(0);
    ParaphrasingProposal proposal = proposalOf(ParaphrasingMode::formality(), QStringLiteral("It is a test."));
    proposal.text = QStringLiteral("It's a tset.");
    TestSupport::runToCompletion(controller->apply(proposal, checker->sentenceRanges().value().at(0)));

    EXPECT_THAT(writer->writes, ElementsAre("It's a tset. at {0, 10} -> It is a test. in org.example.Writer"));
    EXPECT_THAT(rechecks->requests, ElementsAre("check org.example.Writer sending"));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return controller->selectedSentenceIndex.value() == 1; }));
    EXPECT_EQ(card->calls.last(), "show Text range: 14 <-> 24");
    // The desktop goes before the fixture: nothing may keep its elements.
    monitor->focus.set(std::nullopt);
    setParsedTree(*checker, {});
}

TEST_F(ParaphrasingControllerTest, AFailedWriteIsLoggedAndNotRechecked) {
    controller->navigateTo(0);
    // The focus has no element, so the correction helper cannot write.
    TestSupport::runToCompletion(
        controller->apply(proposalOf(ParaphrasingMode::general(), "One."), checker->sentenceRanges().value().at(0)));
    EXPECT_TRUE(tasks->requests.isEmpty());
    EXPECT_EQ(controller->selectedSentenceIndex.value(), 0);
    EXPECT_TRUE(logged("Failed to apply paraphrasing proposal")) << logLines().join(QLatin1Char('\n')).toStdString();
    // Without a sentence nothing happens.
    TestSupport::runToCompletion(controller->apply(proposalOf(ParaphrasingMode::general(), "One."), nullptr));
    EXPECT_TRUE(tasks->requests.isEmpty());
}

}  // namespace

namespace {

TEST(ParaphrasingControllerSeam, EveryModeAssignmentIsAnnouncedAfterItIsStored) {
    const std::shared_ptr<ParaphrasingController> seam = ParaphrasingController::makeStandIn();
    QStringList announced;
    QObject receiver;
    QObject::connect(seam.get(), &ParaphrasingController::filterByModeChanged, &receiver,
                     [&](const ParaphrasingMode &current, const ParaphrasingMode &previous) {
                         announced << QStringLiteral("%1 after %2, stored %3")
                                          .arg(current.id, previous.id, seam->filterByMode.value().id);
                     });
    seam->filterByMode.set(ParaphrasingMode::formality());
    seam->filterByMode.set(ParaphrasingMode::formality());
    EXPECT_THAT(announced, ElementsAre("formality after general, stored formality",
                                       "formality after formality, stored formality"));

    // The stand-in opens nothing and loads nothing.
    EXPECT_FALSE(seam->showParaphrasingCard(TextRange{0, 0}));
    seam->proposals.set(ParaphrasingController::Proposals::loading());
    TestSupport::runToCompletion(seam->loadProposals(std::make_shared<SentenceRange>(TextRange{0, 1}), std::nullopt));
    EXPECT_EQ(seam->proposals.value(), ParaphrasingController::Proposals::empty());
}

}  // namespace
