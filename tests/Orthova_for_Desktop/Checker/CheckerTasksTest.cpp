#include "CheckRoadFixture.h"
#include "Orthova_for_Desktop/AXMonitoring/DesktopAXMonitor.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Platform/Tasks/Sleep.h"
#include "support/ScriptedServer.h"

using namespace std::chrono_literals;
using namespace Orthova;
using Status = Checker::Status;

namespace {

// Counts how often the card is asked to re-apply its content: once per positioning pass.
class CountingCardState final : public ProposalCardState {
public:
    void refreshActiveProposal() override { ++refreshes; }
    void clearActiveProposal() override {}
    bool isCardHovered() const override { return false; }
    bool showsCorrection(const CorrectionProposal &) const override { return false; }
    int refreshes = 0;
};

// Detects nothing, after a pause on the task clock, as a detector that asks a server does.
class CheckerTasksSlowDetector final : public LanguageDetector {
public:
    QCoro::Task<DetectionResult> detect(QString) override { co_return DetectionResult::failure(nothingDetectedYet()); }
    QCoro::Task<void> update(QString) override { co_await Platform::sleepFor(200ms); }
};

// Counts the queued calls the main thread's event loop runs: the turns work waits for.
class QueuedTurns final : public QObject {
public:
    QueuedTurns() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
    int count = 0;
};

class CheckerTasksTest : public CheckRoadFixture {
protected:
    void SetUp() override {
        server.script("/v2/check", {{200, {}, tsetAnswer()}});
        useEngine();
        useServerTasks();
        setHostText(QStringLiteral("This is a tset."));
        focusField();
        drain();
    }
    int engineCalls() const { return server.count("/v2/check"); }
    // Tasks over the neighbours installed now, asking the scripted server.
    void useServerTasks() { useTasks(server.baseURL().resolved(QUrl(QStringLiteral("v2/")))); }

    TestSupport::ScriptedServer server;
    std::shared_ptr<CountingCardState> card = std::make_shared<CountingCardState>();
    Platform::ScopedService<ProposalCardState> installedCard{ProposalCardState::slot(), card};
};

TEST_F(CheckerTasksTest, TheCompletionRunsOnlyForChecksThatEnd) {
    struct Case {
        const char *name;
        std::optional<QString> appID;
        bool called;
    };
    const Case cases[] = {
        {"missing id", std::nullopt, false},
        {"never-checked id", AppInfo::neverEnabled().cbegin()->bundleID, false},
    };
    for (const Case &check : cases) {
        SCOPED_TRACE(check.name);
        bool called = false;
        TestSupport::runToCompletion(CheckerTasks::shared()->checkText(check.appID, true, [&] { called = true; }));
        drain();
        clock->advance(1s);
        drain();
        EXPECT_EQ(called, check.called);
    }

    // A check begins inside its request: the host is read before the request returns. Replaced
    // while it runs, its completion never runs; the newer check's does at its end.
    int first = 0;
    int second = 0;
    requestCheck([&] { ++first; });
    EXPECT_EQ(checker->status.value(), Status::Case::sentenceSplittingDone);
    EXPECT_EQ(checker->outcome().value().parsedTree.text(), QStringLiteral("This is a tset."));
    requestCheck([&] { ++second; });
    drain();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    ASSERT_TRUE(finishCheck());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(engineCalls(), 1);
}

TEST_F(CheckerTasksTest, ANewerRequestDuringTheWaitCancelsTheOlderCheck) {
    int first = 0;
    int second = 0;
    requestCheck([&] { ++first; });
    drain();
    EXPECT_EQ(checker->status.value(), Status::Case::sentenceSplittingDone);
    clock->advance(300ms);
    requestCheck([&] { ++second; });
    drain();
    clock->advance(300ms);  // past the first check's wait
    drain();
    EXPECT_EQ(engineCalls(), 0);
    ASSERT_TRUE(finishCheck());
    EXPECT_EQ(engineCalls(), 1);
    EXPECT_EQ(first, 0);  // cancelled while it ran
    EXPECT_EQ(second, 1);
    EXPECT_EQ(checker->outcome().value().correctionProposals.size(), 1);
}

TEST_F(CheckerTasksTest, TheWaitBeforeTheEngineCountsFromTheReadOfTheHost) {
    Platform::ScopedService<LanguageDetector> slowDetector{LanguageDetector::slot(),
                                                           std::make_shared<CheckerTasksSlowDetector>()};
    useServerTasks();
    requestCheck();
    drain();
    clock->advance(200ms);  // the detection's answer, within the wait
    drain();
    clock->advance(DesktopCheckerTasks::engineDelay - 200ms - 1ms);
    drain();
    EXPECT_EQ(engineCalls(), 0) << "asked before the wait ended";
    clock->advance(1ms);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return hasEnded(); }, 20s));
    EXPECT_EQ(engineCalls(), 1);
}

TEST_F(CheckerTasksTest, ABurstOfTextChangesGivesOneCheck) {
    checker->start(CheckerTasks::shared());
    drain();
    // The focus it found starts one check.
    ASSERT_TRUE(finishCheck());
    ASSERT_EQ(engineCalls(), 1);

    for (int change = 0; change < 5; ++change) {
        Q_EMIT monitor->textChanged();
        clock->advance(2ms);
    }
    drain();
    EXPECT_EQ(checker->status.value().value, Status::Case::proposals);  // still waiting for quiet
    clock->advance(DesktopChecker::textChangeDelay);
    ASSERT_TRUE(finishCheck());
    EXPECT_EQ(engineCalls(), 2);
}

// From the host's change to its check, through the monitor's dispatch and the checker: the
// desktop's delivery and the wait for the typing to settle are the only turns waited for, and the
// check reads the host once: its text and the visible frame the underlines are clipped to; only
// the proposal's lines are asked for after the engine answers.
TEST_F(CheckerTasksTest, AKeystrokeWaitsTwoTurnsForItsCheckWhichReadsTheHostOnce) {
    desktop->addElement(*window, QStringLiteral("AXButton"));  // the window bounds the field's visible text
    const auto axMonitor = std::make_shared<DesktopAXMonitor>(DesktopAXMonitor::Neighbours::installed());
    Platform::ScopedService<AXMonitor> installedAXMonitor{AXMonitor::slot(), axMonitor};
    monitor = axMonitor;
    checker = makeChecker();
    useServerTasks();
    axMonitor->focus.set(fieldFocus());
    const Platform::AXObserverRef observer =
        desktop->createObserver(hostPid, &DesktopAXMonitor::observerCallback).value;
    ASSERT_EQ(observer->addNotification(*field, QStringLiteral("AXValueChanged"), axMonitor.get()),
              Platform::AXError::success);
    checker->start(CheckerTasks::shared());
    ASSERT_TRUE(finishCheck());  // the focus's own check
    ASSERT_EQ(engineCalls(), 1);

    QueuedTurns turns;
    std::optional<int> turnsBeforeTheRead;
    std::optional<int> requestsOfTheRead;
    checker->status.subscribe(&receiver, [&](const Checker::Status &status) {
        if (status == Status::Case::checking && !turnsBeforeTheRead)
            turnsBeforeTheRead = turns.count;
        if (status == Status::Case::sentenceSplittingDone && !requestsOfTheRead)
            requestsOfTheRead = desktop->requestCount();
    });
    desktop->resetRequestCounts();
    desktop->changeValue(*field, QStringLiteral("This is a tset. Another tset."));
    drain();
    clock->advance(DesktopChecker::textChangeDelay);
    ASSERT_TRUE(finishCheck());
    EXPECT_EQ(turnsBeforeTheRead, 2);
    EXPECT_EQ(engineCalls(), 2);
    EXPECT_EQ(checker->outcome().value().parsedTree.text(), QStringLiteral("This is a tset. Another tset."));
    const auto requests = [&](const char *name) { return desktop->requestCount(*field, QString::fromUtf8(name)); };
    EXPECT_EQ(requests("AXValue"), 1);
    ASSERT_TRUE(requestsOfTheRead);
    EXPECT_EQ(desktop->requestCount() - *requestsOfTheRead, requests("AXBoundsForRange"))
        << "after the read, the host gives only the proposal's lines";
    EXPECT_EQ(checker->outcome().value().visibleFrame, QRectF(0, 0, 800, 600)) << "read with the text";
}

TEST_F(CheckerTasksTest, RepositioningRunsThreePassesAndANewRequestCancelsTheRest) {
    const auto passesAfter = [&](std::chrono::milliseconds time) {
        clock->advance(time);
        drain();
        return card->refreshes;
    };
    TestSupport::runToCompletion(CheckerTasks::shared()->recalculateProposalPositions(hostApp));
    EXPECT_EQ(passesAfter(0ms), 1);
    EXPECT_EQ(passesAfter(250ms), 2);
    EXPECT_EQ(passesAfter(1250ms), 3);
    EXPECT_EQ(passesAfter(5s), 3);

    card->refreshes = 0;
    TestSupport::runToCompletion(CheckerTasks::shared()->recalculateProposalPositions(hostApp));
    EXPECT_EQ(passesAfter(100ms), 1);
    TestSupport::runToCompletion(CheckerTasks::shared()->recalculateProposalPositions(hostApp));
    EXPECT_EQ(passesAfter(0ms), 2);
    EXPECT_EQ(passesAfter(200ms), 2);  // the first request's second pass is gone
    EXPECT_EQ(passesAfter(50ms), 3);
    EXPECT_EQ(passesAfter(1250ms), 4);
    EXPECT_EQ(passesAfter(5s), 4);

    card->refreshes = 0;
    TestSupport::runToCompletion(CheckerTasks::shared()->recalculateProposalPositions("com.apple.iWork.Pages"));
    EXPECT_EQ(passesAfter(5s), 1);

    card->refreshes = 0;
    TestSupport::runToCompletion(CheckerTasks::shared()->recalculateProposalPositions(std::nullopt));
    EXPECT_EQ(passesAfter(5s), 0);
}

// The pass moves the shown underlines with the host's text and forgets the sentences' rectangles.
TEST_F(CheckerTasksTest, APassPlacesTheShownProposalsAgain) {
    requestCheck();
    ASSERT_TRUE(finishCheck());
    ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);
    const QRectF before = checker->outcome().value().correctionProposals.front().bounds.value(0);
    checker->sentenceRanges().value().front()->cachedBounds = QList<QRectF>{QRectF(1, 1, 1, 1)};

    desktop->setScrollOffset(*field, 16);
    TestSupport::runToCompletion(CheckerTasks::shared()->recalculateProposalPositions(hostApp));
    drain();
    EXPECT_EQ(checker->outcome().value().correctionProposals.front().bounds.value(0), before.translated(0, -16));
    EXPECT_FALSE(checker->sentenceRanges().value().front()->cachedBounds);
}

// The host quits between the focus and the parse: nothing to check, no crash.
TEST_F(CheckerTasksTest, AHostThatQuitLeavesAnEmptyCheck) {
    requestCheck();
    ASSERT_TRUE(finishCheck());
    ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);

    desktop->quit(hostPid);
    bool completed = false;
    requestCheck([&] { completed = true; });
    drain();
    EXPECT_TRUE(completed);
    EXPECT_EQ(checker->status.value(), Status::Case::done);
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
    EXPECT_EQ(engineCalls(), 1);
}

// The focus leaves the field while its check waits for the engine: that check ends there, and
// nothing of the field it was for comes back on screen.
TEST_F(CheckerTasksTest, AFocusLeavingDuringACheckEndsItWithNothingPublished) {
    checker->start(CheckerTasks::shared());
    drain();
    requestCheck();
    drain();
    ASSERT_EQ(checker->status.value(), Status::Case::sentenceSplittingDone);
    monitor->focus.set(std::nullopt);
    drain();
    ASSERT_EQ(checker->status.value(), Status::Case::blocked);

    clock->advance(DesktopCheckerTasks::engineDelay);
    // Had the check gone on, it would ask the engine and show its proposals within moments.
    EXPECT_FALSE(TestSupport::waitUntil(
        [&] { return engineCalls() > 0 || !checker->outcome().value().correctionProposals.isEmpty(); }, 1s));
    EXPECT_EQ(checker->status.value(), Status::Case::blocked);
    EXPECT_TRUE(checker->outcome().value().parsedTree.isEmpty());
}

// A host too busy to answer in time keeps what it showed; the check reads it again until it
// answers, and its underlines come back without another user event.
TEST_F(CheckerTasksTest, UnderlinesComeBackAfterABusyHostsTimeOut) {
    requestCheck();
    ASSERT_TRUE(finishCheck());
    ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);
    const auto hostAnswers = [&](bool answers) {
        for (const QString &attribute : {QStringLiteral("AXValue"), QStringLiteral("AXRole"), QStringLiteral("getPid")})
            desktop->injectError(*field, attribute,
                                 answers ? Platform::AXError::success : Platform::AXError::cannotComplete);
    };

    hostAnswers(false);
    bool completed = false;
    requestCheck([&] { completed = true; });
    drain();
    clock->advance(DesktopCheckerTasks::busyHostRetryInterval);
    drain();
    EXPECT_EQ(checker->outcome().value().correctionProposals.size(), 1) << "the busy host's underlines stay";
    EXPECT_TRUE(hasEnded()) << "no check shows as running while the host is busy";
    EXPECT_FALSE(completed);
    EXPECT_EQ(engineCalls(), 1);

    setHostText(QStringLiteral("This is a tset. And a tset."));
    hostAnswers(true);
    clock->advance(DesktopCheckerTasks::busyHostRetryInterval);
    ASSERT_TRUE(finishCheck());
    EXPECT_TRUE(completed);
    EXPECT_EQ(engineCalls(), 2);
    EXPECT_EQ(checker->outcome().value().parsedTree.text(), QStringLiteral("This is a tset. And a tset."));
    ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);
    EXPECT_FALSE(checker->outcome().value().correctionProposals.front().bounds.isEmpty());
}

// The field's text changes while its check waits for the engine (a slow or stopped back end):
// before any answer, an underline after the edit moves with its word, and one whose word the edit
// touched goes, card and all.
TEST_F(CheckerTasksTest, AnEditWhileTheAnswerIsPendingMovesOrDropsTheShownProposals) {
    requestCheck();
    ASSERT_TRUE(finishCheck());
    ASSERT_EQ(checker->outcome().value().correctionProposals.size(), 1);
    const CorrectionProposal before = checker->outcome().value().correctionProposals.front();
    const int refreshes = card->refreshes;

    setHostText(QStringLiteral("So this is a tset."));
    requestCheck();
    drain();
    ASSERT_EQ(engineCalls(), 1) << "the new text's answer is still to come";
    const CheckOutcome moved = checker->outcome().value();
    ASSERT_EQ(moved.correctionProposals.size(), 1);
    const CorrectionProposal &word = moved.correctionProposals.front();
    EXPECT_EQ(word.id(), before.id());
    EXPECT_EQ(word.parsedRange, (Platform::TextRange{13, 4}));
    EXPECT_EQ(word.absoluteElementLocation, 13);
    EXPECT_EQ(moved.parsedTree.text().mid(word.parsedRange.location, word.parsedRange.length), word.text);
    ASSERT_EQ(word.bounds.size(), 1);
    EXPECT_GT(word.bounds.front().x(), before.bounds.front().x()) << "placed where the word lies now";
    ASSERT_EQ(moved.coreProposals.size(), 1);
    EXPECT_EQ(moved.coreProposals.front().start, 13);
    EXPECT_GT(card->refreshes, refreshes);

    setHostText(QStringLiteral("So this is a test."));
    requestCheck();
    drain();
    EXPECT_EQ(engineCalls(), 1);
    EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty());
    EXPECT_TRUE(checker->outcome().value().coreProposals.isEmpty());
}

// A forced language goes to the engine; without one the engine guesses.
TEST_F(CheckerTasksTest, TheCheckersLanguageIsSetOnTheEngineField) {
    const auto sentLanguage = [&] {
        const std::string body = server.requests().back().body;
        return nlohmann::json::parse(body).value("language", std::string());
    };
    requestCheck();
    ASSERT_TRUE(finishCheck());
    EXPECT_EQ(sentLanguage(), "auto");

    checker->isLanguageForced.set(true);
    checker->language.set(SupportedLanguageVariant::fromVariantCode(QStringLiteral("de-DE")));
    drain();
    requestCheck();
    ASSERT_TRUE(finishCheck());
    EXPECT_EQ(sentLanguage(), "de-DE");
}

// A check stopped at any of its stages, by a newer decision, the focus leaving or the host
// quitting, publishes nothing: no proposals, no proposal status, no completion, no engine call
// after it.
enum class CheckStage {
    readingABusyHost,
    detectingTheLanguage,
    waitingForTheEngine,
    askingTheEngine
};
enum class CheckStop {
    cancelled,
    focusLeft,
    hostQuit
};

class CheckCancellationTest : public CheckerTasksTest,
                              public testing::WithParamInterface<std::tuple<CheckStage, CheckStop>> {
protected:
    void hostAnswers(bool answers) {
        for (const QString &attribute : {QStringLiteral("AXValue"), QStringLiteral("AXRole"), QStringLiteral("getPid")})
            desktop->injectError(*field, attribute,
                                 answers ? Platform::AXError::success : Platform::AXError::cannotComplete);
    }
};

TEST_P(CheckCancellationTest, AStoppedCheckPublishesNothing) {
    const auto [stage, stop] = GetParam();
    std::optional<Platform::ScopedService<LanguageDetector>> slowDetector;
    if (stage == CheckStage::detectingTheLanguage) {
        slowDetector.emplace(LanguageDetector::slot(), std::make_shared<CheckerTasksSlowDetector>());
        useServerTasks();
    }
    checker->start(CheckerTasks::shared());
    ASSERT_TRUE(finishCheck());  // the focus's own check
    ASSERT_EQ(engineCalls(), 1);
    if (stage == CheckStage::readingABusyHost)
        hostAnswers(false);
    if (stage == CheckStage::askingTheEngine)
        server.script("/v2/check", {{200, {}, tsetAnswer(), 60s}});
    setHostText(QStringLiteral("This is a tset. Another one."));
    bool completed = false;
    requestCheck([&] { completed = true; });
    drain();
    if (stage == CheckStage::askingTheEngine) {
        clock->advance(DesktopCheckerTasks::engineDelay);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return engineCalls() == 2; }, 20s));
    }

    switch (stop) {
    case CheckStop::cancelled:
        CheckerTasks::shared()->cancelCheck();
        break;
    case CheckStop::hostQuit:
        desktop->quit(hostPid);
        [[fallthrough]];
    case CheckStop::focusLeft:
        monitor->focus.set(std::nullopt);
        drain();
        EXPECT_TRUE(checker->outcome().value().correctionProposals.isEmpty()) << "the field left shows nothing";
        break;
    }
    const QList<CorrectionProposal> shown = checker->outcome().value().correctionProposals;
    statuses.clear();
    hostAnswers(true);
    server.releaseHeldReplies();
    for (const auto step : {DesktopCheckerTasks::busyHostRetryInterval, DesktopCheckerTasks::engineDelay}) {
        drain();
        clock->advance(step);
    }
    EXPECT_FALSE(TestSupport::waitUntil(
        [&] { return checker->outcome().value().correctionProposals != shown || completed; }, 300ms));
    EXPECT_TRUE(std::none_of(statuses.begin(), statuses.end(),
                             [](const Status &status) { return status.value == Status::Case::proposals; }));
    EXPECT_EQ(engineCalls(), stage == CheckStage::askingTheEngine ? 2 : 1);
}

std::string checkCancellationName(const testing::TestParamInfo<std::tuple<CheckStage, CheckStop>> &info) {
    static const char *const stages[] = {"ReadingABusyHost", "DetectingTheLanguage", "WaitingForTheEngine",
                                         "AskingTheEngine"};
    static const char *const stops[] = {"Cancelled", "FocusLeft", "HostQuit"};
    return std::string(stages[int(std::get<0>(info.param))]) + stops[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryStage, CheckCancellationTest,
    testing::Combine(testing::Values(CheckStage::readingABusyHost, CheckStage::detectingTheLanguage,
                                     CheckStage::waitingForTheEngine, CheckStage::askingTheEngine),
                     testing::Values(CheckStop::cancelled, CheckStop::focusLeft, CheckStop::hostQuit)),
    checkCancellationName);

}  // namespace
