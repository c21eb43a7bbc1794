#include "../TextAreaTree.h"
#include "CheckerTestSupport.h"
#include "ContentParser/ParsedTree.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/CheckerOutcomeSetup.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/LanguageDetector.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using OVCore::TextError;
using TestSupport::runToCompletion;
using Status = Checker::Status;
using Counts = Checker::ProposalCounts;

namespace {

const QString enabledApp = QStringLiteral("com.apple.mail");

ContentParser::ParsedTree treeOf(const QString &text) { return textAreaTreeOf(text, enabledApp); }

void drain() { QCoreApplication::processEvents(); }

class CheckerStateTest : public testing::Test {
protected:
    void SetUp() override {
        AppGroupDefaults::shared()->setEnabledApps(QStringList{enabledApp, neverEnabledApp().bundleID});
    }

    static AppInfo neverEnabledApp() { return *AppInfo::neverEnabled().cbegin(); }
    void focusOn(const QString &bundleID, bool supportsChecking = true) {
        monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{bundleID}, RunningApplication::empty()},
                                            .id = {},
                                            .textFieldIdentifier = {},
                                            .element = {},
                                            .supportsChecking = supportsChecking,
                                            .role = {},
                                            .documentTitle = {},
                                            .documentElement = {}});
    }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<LanguageDetector> detector = LanguageDetector::makeStandIn();
    ScopedService<LanguageDetector> installDetector{LanguageDetector::slot(), detector};
    std::shared_ptr<DesktopChecker> checker = std::make_shared<DesktopChecker>(DesktopChecker::Neighbours{
        .monitor = monitor, .detector = detector, .pasteMonitor = CopyPasteActionMonitor::shared()});
    ScopedService<Checker> installChecker{Checker::slot(), checker};
};

TEST_F(CheckerStateTest, SubscribersGetTheCurrentValueFirstAndThenOnlyChanges) {
    QList<Status> statuses;
    QObject subscriber;
    checker->status.subscribe(&subscriber, [&](const Status &status) { statuses << status; });
    ASSERT_EQ(statuses, QList<Status>{Status::Case::done});

    checker->status.set(Status::Case::done);
    checker->status.set(Status::proposals({.style = 1}, {}));
    checker->status.set(Status::proposals({.style = 1}, {}));
    checker->status.set(Status::proposals({.style = 1}, {.grammar = 1}));
    EXPECT_EQ(statuses.size(), 3);

    int rangeLists = 0;
    checker->sentenceRanges().subscribe(&subscriber, [&](const SentenceRangeList &) { ++rangeLists; });
    checker->applyParse(checker->outcome().value().parsedTree, {std::make_shared<SentenceRange>(TextRange{0, 5})});
    // New objects with the same ranges are no change.
    checker->applyParse(checker->outcome().value().parsedTree, {std::make_shared<SentenceRange>(TextRange{0, 5})});
    EXPECT_EQ(rangeLists, 2);
}

TEST_F(CheckerStateTest, ResettingEmptyListsPublishesNothingAndKeepsAppliedProposals) {
    int outcomes = 0;
    int rangeLists = 0;
    QObject subscriber;
    checker->outcome().subscribe(&subscriber, [&](const CheckOutcome &) { ++outcomes; });
    checker->sentenceRanges().subscribe(&subscriber, [&](const SentenceRangeList &) { ++rangeLists; });
    checker->rememberAppliedProposals({matchAt(1, 2)});

    checker->resetProposals();
    EXPECT_EQ(outcomes, 1);
    EXPECT_EQ(rangeLists, 1);

    checker->applyResult({.coreProposals = {matchAt(0, 1)},
                          .paywalledProposals = {matchAt(2, 1)},
                          .correctionProposals = {CorrectionProposal(QStringLiteral("M_0_1"))},
                          .sentenceRanges = {std::make_shared<SentenceRange>(TextRange{0, 4})}},
                         Status::proposals({.grammar = 1}, {.grammar = 1}));
    checker->resetProposals();
    EXPECT_EQ(outcomes, 3);
    EXPECT_EQ(rangeLists, 3);
    EXPECT_TRUE(checker->outcome().value().coreProposals.isEmpty());
    EXPECT_TRUE(checker->outcome().value().paywalledProposals.isEmpty());
    EXPECT_EQ(checker->appliedProposals(), QList<TextError>{matchAt(1, 2)});
}

TEST_F(CheckerStateTest, StatusChangedCarriesThePreviousValueOncePerChange) {
    QSignalSpy spy(checker.get(), &Checker::statusChanged);
    checker->status.set(Status::Case::checking);
    checker->status.set(Status::Case::checking);
    checker->status.set(Status::Case::blocked);  // another part's write counts too
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).value<Status>(), Status::Case::checking);
    EXPECT_EQ(spy.at(0).at(1).value<Status>(), Status::Case::done);
    EXPECT_EQ(spy.at(1).at(1).value<Status>(), Status::Case::checking);
}

TEST_F(CheckerStateTest, ApplyResultStoresBeforeItPublishesInOrder) {
    QStringList seen;
    QObject subscriber;
    checker->outcome().subscribe(&subscriber, [&](const CheckOutcome &outcome) {
        seen << QStringLiteral("proposals %1, stored %2")
                    .arg(outcome.correctionProposals.size())
                    .arg(checker->outcome().value().coreProposals.size());
    });
    checker->sentenceRanges().subscribe(
        &subscriber, [&](const SentenceRangeList &ranges) { seen << QStringLiteral("ranges %1").arg(ranges.size()); });
    checker->status.subscribe(&subscriber, [&](const Status &status) {
        seen << QStringLiteral("%1, tree \"%2\"")
                    .arg(status.description(), checker->outcome().value().parsedTree.text());
    });
    seen.clear();

    checker->applyResult({.parsedTree = treeOf(QStringLiteral("Two words. More")),
                          .coreProposals = {matchAt(9, 1), matchAt(0, 3), matchAt(4, 5)},
                          .paywalledProposals = {matchAt(11, 4), matchAt(1, 1)},
                          .correctionProposals = {CorrectionProposal(QStringLiteral("a"))},
                          .sentenceRanges = {std::make_shared<SentenceRange>(TextRange{11, 4}),
                                             std::make_shared<SentenceRange>(TextRange{0, 11})}},
                         Status::proposals({.grammar = 3}, {.grammar = 2}));

    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.at(0), "proposals 1, stored 3");
    EXPECT_EQ(seen.at(1), "ranges 2");
    EXPECT_TRUE(seen.at(2).startsWith("Matches, tree \"Two words. More")) << seen.at(2).toStdString();
    const auto starts = [](const QList<TextError> &matches) {
        QList<std::int64_t> list;
        for (const TextError &match : matches)
            list << match.start;
        return list;
    };
    EXPECT_EQ(starts(checker->outcome().value().coreProposals), (QList<std::int64_t>{0, 4, 9}));
    EXPECT_EQ(starts(checker->outcome().value().paywalledProposals), (QList<std::int64_t>{1, 11}));
    EXPECT_EQ(checker->sentenceRanges().value().front()->range, (TextRange{0, 11}));
}

TEST_F(CheckerStateTest, AnExpiredPauseEndsBeforeCheckingIsDecided) {
    focusOn(enabledApp);
    const auto now = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + std::chrono::hours{10};
    clock->setWallNow(now);
    const QDateTime tenOClock =
        QDateTime::fromSecsSinceEpoch(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count())
            .toUTC();

    checker->checkingPauseState.set(CheckingPauseState::pausedUntil(tenOClock.addSecs(300)));
    EXPECT_FALSE(checker->isCheckingEnabled());
    EXPECT_EQ(checker->checkingPauseState.value().value, CheckingPauseState::Case::pausedUntil);

    clock->setWallNow(now + std::chrono::minutes{5});
    EXPECT_TRUE(checker->isCheckingEnabled());
    EXPECT_EQ(checker->checkingPauseState.value(), CheckingPauseState::notPaused());

    checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    EXPECT_FALSE(checker->isCheckingEnabled());
}

TEST_F(CheckerStateTest, CheckingNeedsAnEnabledAllowedApplicationAndASupportedFocus) {
    struct Case {
        const char *what;
        std::function<void()> arrange;
        bool expected;
    };
    const Case cases[] = {
        {"enabled and supported", [&] { focusOn(enabledApp); }, true},
        {"no focus yet", [] {}, false},
        {"not in the enabled list", [&] { focusOn(QStringLiteral("org.example.editor")); }, false},
        {"never enabled though listed", [&] { focusOn(neverEnabledApp().bundleID); }, false},
        {"unsupported element", [&] { focusOn(enabledApp, false); }, false},
    };
    for (const Case &c : cases) {
        monitor->focus.set(std::nullopt);
        c.arrange();
        EXPECT_EQ(checker->isCheckingEnabled(), c.expected) << c.what;
    }
}

TEST_F(CheckerStateTest, TextForARangeCountsUtf16UnitsAndRefusesHostileRanges) {
    setParsedTree(*checker, treeOf(QStringLiteral("a\U0001F600b")));  // 'a', a surrogate pair, 'b'
    ASSERT_EQ(checker->outcome().value().parsedTree.text().size(), 4);
    const auto textFor = [&](std::int64_t location, std::int64_t length) {
        return runToCompletion(checker->text(SentenceRange(TextRange{location, length})));
    };
    EXPECT_EQ(textFor(0, 4), QStringLiteral("a\U0001F600b"));
    EXPECT_EQ(textFor(1, 2), QStringLiteral("\U0001F600"));
    EXPECT_EQ(textFor(3, 1), QStringLiteral("b"));
    const std::int64_t length = 4;

    const std::pair<std::int64_t, std::int64_t> refused[] = {
        {-1, 2},
        {0, 0},
        {2, -1},
        {0, length + 1},
        {length, 1},
        {1, 1},
        {2, 2},
        {std::numeric_limits<std::int64_t>::max(), 1},
        {1, std::numeric_limits<std::int64_t>::max()},
        {std::numeric_limits<std::int64_t>::min(), 3},
    };
    for (const auto &[location, rangeLength] : refused)
        EXPECT_EQ(textFor(location, rangeLength), std::nullopt) << location << ", " << rangeLength;
}

TEST_F(CheckerStateTest, CountsInsideASentenceOnlyWhileTheStatusIsProposals) {
    checker->applyResult({.coreProposals = {matchAt(0, 3, "style"), matchAt(4, 2, "spelling"),
                                            matchAt(8, 4, "RECOMMENDATION"), matchAt(10, 5), matchAt(20, 1)},
                          .paywalledProposals = {matchAt(2, 2, "typographical"), matchAt(9, 1)}},
                         Status::Case::checking);
    const SentenceRange sentence(TextRange{0, 12});
    EXPECT_EQ(checker->proposalCounts(sentence), (std::pair<Counts, Counts>{}));

    checker->status.set(Status::proposals({}, {}));
    const auto [available, paywalled] = checker->proposalCounts(sentence);
    // [10, 15) reaches past the sentence's end, 12.
    EXPECT_EQ(available, (Counts{.style = 1, .recommendations = 1, .other = 1}));
    EXPECT_EQ(paywalled, (Counts{.grammar = 2}));

    for (const TextRange hostile :
         {TextRange{-5, 20}, TextRange{0, -1}, TextRange{0, 0}, TextRange{3, std::numeric_limits<std::int64_t>::max()}})
        EXPECT_EQ(checker->proposalCounts(SentenceRange(hostile)), (std::pair<Counts, Counts>{}))
            << hostile.description().toStdString();
    EXPECT_EQ(checker->proposalCounts(SentenceRange(TextRange{20, 1})).first, Counts{.grammar = 1});
}

TEST_F(CheckerStateTest, ACorrectionProposalIsFoundByIDAsACopy) {
    CorrectionProposal first(QStringLiteral("a"));
    first.text = QStringLiteral("one");
    CorrectionProposal second(QStringLiteral("b"));
    checker->applyPlacedProposals({first, second});
    std::optional<CorrectionProposal> found = checker->correctionProposal(QStringLiteral("a"));
    ASSERT_TRUE(found);
    found->text = QStringLiteral("changed");
    EXPECT_EQ(checker->outcome().value().correctionProposals.front().text, "one");
    EXPECT_EQ(checker->correctionProposal(QStringLiteral("c")), std::nullopt);
}

TEST_F(CheckerStateTest, TheLanguageFollowsTheDetectorUnlessForced) {
    checker->start(CheckerTasks::shared());
    drain();
    EXPECT_EQ(checker->language.value(), std::nullopt);
    detector->sourceLanguage.set(LanguageDetector::DetectionResult::detected(SupportedLanguageVariant::de_de));
    drain();
    EXPECT_EQ(checker->language.value(), SupportedLanguageVariant::de_de);

    checker->isLanguageForced.set(true);
    checker->language.set(SupportedLanguageVariant::fr);
    detector->sourceLanguage.set(LanguageDetector::DetectionResult::unsupported(QStringLiteral("hi")));
    drain();
    EXPECT_EQ(checker->language.value(), SupportedLanguageVariant::fr);

    checker->isLanguageForced.set(false);
    drain();
    EXPECT_EQ(checker->language.value(), std::nullopt);
}

namespace {
// Answers one rectangle and counts the questions.
class BoundsChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &sentence) override {
        ++calls;
        return {QRectF(sentence.range.location, 0, 10, 10)};
    }
    int calls = 0;
};
}  // namespace

TEST_F(CheckerStateTest, SentenceBoundsAreAskedOnceAndKept) {
    const auto boundsChecker = std::make_shared<BoundsChecker>();
    const ScopedService<Checker> install(Checker::slot(), boundsChecker);
    SentenceRange sentence(TextRange{7, 3});
    EXPECT_EQ(sentence.cachedBounds, std::nullopt);
    EXPECT_EQ(sentence.bounds(), QList<QRectF>{QRectF(7, 0, 10, 10)});
    EXPECT_EQ(sentence.bounds().size(), 1);
    EXPECT_EQ(boundsChecker->calls, 1);
    EXPECT_TRUE(sentence.cachedBounds);
}

TEST(CheckerDescriptions, EveryStateReadsAsTheNeighboursExpect) {
    const OVCore::TextFieldError error(OVCore::TextFieldErrorCategory::inputTooLong);
    const std::pair<Status, QString> statuses[] = {
        {Status::proposals({}, {}), "Matches"},
        {Status::error(error), "Error: " + error.description()},
        {Status::Case::checking, "Checking"},
        {Status::Case::sentenceSplittingDone, "Sentence Splitting Done, still Checking"},
        {Status::Case::blocked, "Blocked"},
        {Status::Case::appDisabled, "Disabled"},
        {Status::Case::done, "Done"},
    };
    for (const auto &[status, text] : statuses)
        EXPECT_EQ(status.description(), text);

    EXPECT_EQ((Counts{.style = 1, .punctuation = 2, .grammar = 3, .other = 1}).description(),
              "7 (style 1, punctuation 2, grammar 3, recommendations 0, other 1)");
    EXPECT_EQ(SentenceRange(TextRange{10, 15}).description(), "Text range: 10 <-> 25");

    EXPECT_EQ(CheckingPauseState::notPaused().description(), "Not Paused");
    EXPECT_EQ(CheckingPauseState::pausedIndefinitely().description(), "Paused indefinitely");
    const QDateTime at = QDateTime(QDate(2026, 3, 4), QTime(14, 30));
    EXPECT_EQ(CheckingPauseState::pausedUntil(at).description(),
              "Paused until " + QLocale().toString(at, QLocale::ShortFormat));

    using Result = LanguageDetector::DetectionResult;
    EXPECT_EQ(Result::detected(SupportedLanguageVariant::en_us).description(), "variant(en-US)");
    EXPECT_EQ(Result::unsupported(QStringLiteral("hi")).description(), "unsupported(hi)");
    EXPECT_TRUE(Result::failure(LanguageDetector::nothingDetectedYet()).description().startsWith("failure("));
}

TEST(CheckerDescriptions, StatusEqualityLooksAtThePayloadOfItsCase) {
    using Category = OVCore::TextFieldErrorCategory;
    EXPECT_EQ(Status::proposals({.grammar = 1}, {}), Status::proposals({.grammar = 1}, {}));
    EXPECT_NE(Status::proposals({.grammar = 1}, {}), Status::proposals({.grammar = 1}, {.style = 1}));
    EXPECT_NE(Status::proposals({}, {}), Status(Status::Case::done));
    EXPECT_EQ(Status::error(OVCore::TextFieldError(Category::cancelled)),
              Status::error(OVCore::TextFieldError(Category::cancelled)));
    EXPECT_NE(Status::error(OVCore::TextFieldError(Category::cancelled)),
              Status::error(OVCore::TextFieldError(Category::connectionError)));
}

}  // namespace
