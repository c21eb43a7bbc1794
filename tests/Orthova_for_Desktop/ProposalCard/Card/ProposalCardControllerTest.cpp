#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

using namespace Orthova;
using Platform::ScopedService;
using testing::_;
using Case = ActiveProposal::Case;
using namespace std::chrono_literals;

namespace {

class ProposalsChecker final : public Checker {
public:
    bool isCheckingEnabled() override { return true; }
    ContentParser::AXContentParser *slackParser() override { return nullptr; }
    QList<QRectF> boundsForSentenceRange(const SentenceRange &) override { return {QRectF(40, 300, 200, 14)}; }
};

class FakeMenuBar final : public MenuBarExtraController {
public:
    class FakePopover final : public Popover {
    public:
        bool isShown() const override { return shown; }
        void close() override {
            shown = false;
            ++closes;
        }
        bool shown = false;
        int closes = 0;
    };
    void setup() override {}
    Popover &popover() override { return fakePopover; }
    FakePopover fakePopover;
};

// Records each scroll with what the card window showed when it was asked for.
class RecordingNavigation final : public MatchNavigationHelper {
public:
    struct Scroll {
        std::int64_t location;
        std::int64_t length;
        bool hasPart;
        bool evenIfVisible;
        bool windowVisible;
        QRect windowGeometry;
    };
    QCoro::Task<void> scrollToParsedTextLocation(std::int64_t location, std::int64_t length,
                                                 std::optional<ContentParser::TextPart> part,
                                                 bool evenIfVisible) override {
        scrolls.push_back({location, length, part.has_value(), evenIfVisible, window && window->isVisible(),
                           window ? window->geometry() : QRect()});
        co_return;
    }
    QCoro::Task<void> scrollToMatch(OVCore::TextError, bool) override { co_return; }

    const QWidget *window = nullptr;
    std::vector<Scroll> scrolls;
};

CorrectionProposal proposalAt(const QString &id, std::int64_t parsedLocation, QRectF bounds = QRectF(40, 100, 60, 14)) {
    CorrectionProposal result(id);
    result.parsedRange = {parsedLocation, 4};
    result.bounds = {bounds};
    return result;
}

class ProposalCardControllerTest : public testing::Test {
protected:
    ProposalCardControllerTest() {
        events->setMouseLocation(QPointF(5, 5));
        controller->window().setWindowActionDelegate(controller);
        navigation->window = &controller->window();
    }

    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedGlobalEvents> events = std::make_shared<Platform::SimulatedGlobalEvents>();
    ScopedService<Platform::GlobalEventMonitor> installEvents{Platform::GlobalEventMonitor::slot(), events};
    std::shared_ptr<ProposalsChecker> checker = std::make_shared<ProposalsChecker>();
    // A sentence reads its bounds from the checker in the slot.
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    std::shared_ptr<FakeMenuBar> menuBar = std::make_shared<FakeMenuBar>();
    ScopedService<MenuBarExtraController> installMenuBar{MenuBarExtraController::slot(), menuBar};
    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
    std::shared_ptr<AXMonitor> monitor = AXMonitor::makeStandIn();
    std::shared_ptr<DesktopProposalCardState> state = std::make_shared<DesktopProposalCardState>(checker);
    std::shared_ptr<UserEventHandler> userEvents = UserEventHandler::makeStandIn();
    std::shared_ptr<DesktopProposalCardController> controller = std::make_shared<DesktopProposalCardController>(
        DesktopProposalCardController::Neighbours{.state = state,
                                                  .monitor = monitor,
                                                  .checker = checker,
                                                  .navigation = navigation,
                                                  .userEvents = userEvents});

    Case shown() const { return state->activeProposal.value().kind(); }
    QRect windowGeometry() const { return controller->window().geometry(); }
};

TEST_F(ProposalCardControllerTest, EveryShowRecordsOneEventWithAllKeys) {
    QList<QVariantMap> recorded;
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::card_interaction),
                                              std::optional(TrackerContext(TrackerContext::suggestion_card)), false,
                                              Tracker::EventType(Tracker::EventType::user), _, QVariant(), _))
        .Times(2)
        .WillRepeatedly(
            [&](auto, auto, auto, auto, auto, auto, const QVariantMap &properties) { recorded.append(properties); });
    controller->showCorrectionCard(proposalAt("A", 10));
    controller->showCorrectionCard(proposalAt("A", 10));
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(recorded[0].keys(), (QStringList{"action", "actionSource", "cardType", "editorId", "errorCategory",
                                               "gcLanguage", "suggestionId"}));
    EXPECT_EQ(recorded[0]["suggestionId"], "A");
    EXPECT_FALSE(recorded[0]["gcLanguage"].isValid());
    EXPECT_TRUE(controller->window().isVisible());
    EXPECT_TRUE(state->alignTop.value());
}

TEST_F(ProposalCardControllerTest, ARefreshedIssueMovesTheCardSilently) {
    controller->showCorrectionCard(proposalAt("A", 10));
    const QRect before = windowGeometry();
    EXPECT_CALL(*tracker, trackAmplitudeEvent(_, _, _, _, _, _, _)).Times(0);
    state->showCorrection(proposalAt("A", 10, QRectF(40, 200, 60, 14)));
    EXPECT_EQ(windowGeometry(), before.translated(0, 100));
    // Another issue leaves the window where it was.
    state->showCorrection(proposalAt("B", 30, QRectF(40, 400, 60, 14)));
    EXPECT_EQ(windowGeometry(), before.translated(0, 100));
}

TEST_F(ProposalCardControllerTest, ShortcutClosesThenReopensTheNearestAfterScrolling) {
    checker->applyPlacedProposals({proposalAt("far", 2), proposalAt("near", 40)});
    controller->showCorrectionCard(proposalAt("far", 2));
    controller->toggleCorrectionCard({38, 0});
    EXPECT_EQ(shown(), Case::none);
    EXPECT_FALSE(controller->window().isVisible());

    controller->toggleCorrectionCard({38, 0});
    ASSERT_TRUE(TestSupport::waitFor([&] { return shown() == Case::correction; }));
    EXPECT_EQ(state->activeProposal.value().correctionProposal()->id(), "near");
    EXPECT_TRUE(controller->window().isVisible());
    // Scrolled in parsed-text coordinates, before the card opened.
    ASSERT_EQ(navigation->scrolls.size(), 1u);
    EXPECT_EQ(navigation->scrolls[0].location, 40);
    EXPECT_EQ(navigation->scrolls[0].length, 4);
    EXPECT_FALSE(navigation->scrolls[0].windowVisible);
}

TEST_F(ProposalCardControllerTest, ANewSentenceOpensTheLargeCardThenScrollsToIt) {
    controller->showCorrectionCard(proposalAt("A", 10, QRectF(40, 300, 60, 14)));
    const QRect small = windowGeometry();

    auto sentence = std::make_shared<SentenceRange>(Platform::TextRange{12, 30});
    state->showParaphrasing(sentence);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !navigation->scrolls.empty(); }));
    const RecordingNavigation::Scroll scroll = navigation->scrolls[0];
    EXPECT_EQ(std::tuple(scroll.location, scroll.length, scroll.hasPart, scroll.evenIfVisible),
              std::tuple(12, 30, false, false));
    EXPECT_TRUE(scroll.windowVisible);
    // The checker's rectangle for the sentence starts where the issue did: same place, large card.
    EXPECT_EQ(scroll.windowGeometry.topLeft(), small.topLeft());
    EXPECT_GT(scroll.windowGeometry.width(), small.width());
    EXPECT_EQ(sentence->bounds(), QList<QRectF>{QRectF(40, 300, 200, 14)});

    // The same sentence moved by a check: the card follows without scrolling again.
    auto moved = std::make_shared<SentenceRange>(Platform::TextRange{12, 30});
    moved->cachedBounds = QList<QRectF>{QRectF(40, 340, 200, 14)};
    state->showParaphrasing(moved);
    QCoreApplication::processEvents();
    EXPECT_EQ(windowGeometry(), scroll.windowGeometry.translated(0, 40));
    EXPECT_EQ(navigation->scrolls.size(), 1u);

    // Another sentence scrolls again.
    state->showParaphrasing(std::make_shared<SentenceRange>(Platform::TextRange{50, 8}));
    ASSERT_TRUE(TestSupport::waitFor([&] { return navigation->scrolls.size() == 2; }));
    EXPECT_EQ(navigation->scrolls[1].location, 50);
}

// The shortcut pressed again before a busy program got to show the card.
TEST_F(ProposalCardControllerTest, ASentenceClosedBeforeItsCardShowedLeavesTheCardHidden) {
    state->showParaphrasing(std::make_shared<SentenceRange>(Platform::TextRange{12, 30}));
    state->clearActiveProposal();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->window().isVisible());
    EXPECT_TRUE(navigation->scrolls.empty());
    EXPECT_EQ(shown(), Case::none);

    state->showParaphrasing(std::make_shared<SentenceRange>(Platform::TextRange{12, 30}));
    state->showParaphrasing(std::make_shared<SentenceRange>(Platform::TextRange{50, 8}));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !navigation->scrolls.empty(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(navigation->scrolls.size(), 1u) << "only the sentence still shown";
    EXPECT_EQ(navigation->scrolls[0].location, 50);
    EXPECT_TRUE(controller->window().isVisible());
}

TEST_F(ProposalCardControllerTest, ShortcutWithoutIssuesHidesTheCard) {
    state->activeProposal.set(ActiveProposal::mailSmartReply());
    controller->window().orderFront();
    controller->toggleCorrectionCard({0, 0});
    EXPECT_EQ(shown(), Case::none);
    EXPECT_FALSE(controller->window().isVisible());
}

TEST(ProposalNearestTest, ComparesParsedTextLocationsEarlierOnTies) {
    // Two parts: the second part's issue starts at 0 of its part but at 50 in the parsed text.
    CorrectionProposal first = proposalAt("first", 10);
    first.locationInElement = 10;
    CorrectionProposal second = proposalAt("second", 50);
    second.locationInElement = 0;
    const QList<CorrectionProposal> proposals{first, second};
    const std::vector<std::pair<std::int64_t, QString>> rows{
        {0, "first"}, {45, "second"}, {30, "first"}, {60, "second"}};
    for (const auto &[location, expected] : rows)
        EXPECT_EQ(proposalNearest(proposals, location)->id(), expected) << location;
    EXPECT_FALSE(proposalNearest({}, 5).has_value());
}

// Typing hides every card but the AI tools' panel; Escape hides the correction and paraphrasing
// cards, as it closes the desktop's popups (the panel closes itself, the smart reply keeps its
// own ways of closing).
TEST_F(ProposalCardControllerTest, TypingAndEscapeHideTheirCards) {
    struct Row {
        ActiveProposal value;
        bool typingHides;
        bool escapeHides;
    };
    const auto sentence = std::make_shared<SentenceRange>(Platform::TextRange{0, 10});
    const std::vector<Row> rows{
        {ActiveProposal::correction(proposalAt("A", 10)), true, true},
        {ActiveProposal::paraphrasing(sentence), true, true},
        {ActiveProposal::mailSmartReply(), true, false},
        {ActiveProposal::coreToolsMenu({sentence}, std::nullopt), false, false},
        {ActiveProposal::coreToolParaphrasing({sentence}, {QStringLiteral("all")}), false, false},
    };
    const std::vector<std::pair<const char *, std::function<void()>>> triggers{
        {"typing", [&] { Q_EMIT monitor->textChanged(); }},
        {"escape", [&] { Q_EMIT userEvents->onEscapeEvent(); }},
    };
    for (const auto &[trigger, press] : triggers) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(trigger) + ": " + row.value.description().toStdString());
            const bool hides = trigger == std::string("typing") ? row.typingHides : row.escapeHides;
            state->activeProposal.set(row.value);
            controller->window().orderFront();
            press();
            EXPECT_EQ(shown() == Case::none, hides);
            EXPECT_EQ(controller->window().isVisible(), !hides);
        }
    }
    // Escape leaves a card whose window is already hidden as it is.
    state->activeProposal.set(ActiveProposal::correction(proposalAt("A", 10)));
    controller->window().hide();
    Q_EMIT userEvents->onEscapeEvent();
    EXPECT_EQ(shown(), Case::correction);
}

TEST_F(ProposalCardControllerTest, HidingTheSmartReplyRecordsHowItWasClosed) {
    for (const auto &[viaCloseButton, source] : std::vector<std::pair<bool, QString>>{
             {true, "clicked-close-smart-reply"}, {false, "clicked-outside-smart-reply"}}) {
        const QVariantMap expected{{"action", "closed-smart-reply"}, {"actionSource", source}};
        EXPECT_CALL(*tracker,
                    trackAmplitudeEvent(TrackerEvent(TrackerEvent::smart_reply_interaction),
                                        std::optional(TrackerContext(TrackerContext::smart_reply_card)), false,
                                        Tracker::EventType(Tracker::EventType::user), _, QVariant(), expected));
        state->activeProposal.set(ActiveProposal::mailSmartReply());
        controller->window().orderFront();
        controller->hideCard(viaCloseButton);
        EXPECT_EQ(shown(), Case::none);
        testing::Mock::VerifyAndClearExpectations(tracker.get());
    }
    // Nothing shown: nothing recorded, nothing changed.
    EXPECT_CALL(*tracker, trackAmplitudeEvent(_, _, _, _, _, _, _)).Times(0);
    QSignalSpy published(state.get(), &ProposalCardState::activeProposalChanged);
    controller->hideCard(true);
    EXPECT_EQ(published.count(), 0);
}

TEST_F(ProposalCardControllerTest, HiddenWindowKeepsAllButTheAIToolsContent) {
    state->activeProposal.set(ActiveProposal::correction(proposalAt("A", 10)));
    controller->window().hide();
    controller->hideCard(false);
    EXPECT_EQ(shown(), Case::correction);
    state->activeProposal.set(ActiveProposal::coreToolsMenu({}, std::nullopt));
    controller->hideCard(false);
    EXPECT_EQ(shown(), Case::none);
}

TEST_F(ProposalCardControllerTest, SmartReplyOpensBesideTheWidget) {
    // Without a widget frame the content is set but the window stays hidden.
    controller->showMailSmartReply();
    EXPECT_EQ(shown(), Case::mailSmartReply);
    EXPECT_FALSE(controller->window().isVisible());

    // Snapped at 3 (the default): above the widget, the content standing on the window's bottom.
    WidgetGeometryState::shared()->widgetFrame.set(QRectF(100, 300, 72, 24));
    controller->showMailSmartReply();
    EXPECT_TRUE(controller->window().isVisible());
    EXPECT_EQ(controller->window().windowState(), ProposalCardWindow::WindowState::openOver);
    EXPECT_FALSE(state->alignTop.value());
    WidgetGeometryState::shared()->widgetFrame.set(QRectF());
}

TEST_F(ProposalCardControllerTest, APressInTheCardClosesThePopover) {
    menuBar->fakePopover.shown = true;
    menuBar->popoverAlignmentTask.emplace();
    controller->windowDidReceiveMouseDown();
    EXPECT_EQ(menuBar->fakePopover.closes, 1);
    EXPECT_FALSE(menuBar->popoverAlignmentTask.has_value());
    controller->windowDidReceiveMouseDown();
    EXPECT_EQ(menuBar->fakePopover.closes, 1);
}

// A Word document whose split group holds the spell checker's popover beside the focused field.
class WordPopupTest : public ProposalCardControllerTest {
protected:
    static constexpr pid_t wordPid = 702;

    WordPopupTest() {
        Platform::SimulatedDesktop::ApplicationFacts facts;
        facts.pid = wordPid;
        facts.bundleIdentifier = QStringLiteral("com.microsoft.Word");
        const Platform::AXUIElement application = desktop->launchApplication(facts);
        const Platform::AXUIElement split = desktop->addElement(
            desktop->addWindow(application, 51, QRectF(0, 0, 800, 600)), QStringLiteral("AXSplitGroup"));
        desktop->setAttribute(split, QStringLiteral("AXIdentifier"), QStringLiteral("Document 1"));
        popover = desktop->addElement(split, QStringLiteral("AXPopover"));
        desktop->setActions(*popover, {QStringLiteral("AXCancel")});
        field =
            desktop->addElement(desktop->addElement(split, QStringLiteral("AXGroup")), QStringLiteral("AXTextArea"));
    }

    // The field focused, in an application of its own unless it is Word.
    void focus(const QString &bundleIdentifier) {
        pid_t pid = wordPid;
        if (bundleIdentifier != QStringLiteral("com.microsoft.Word")) {
            Platform::SimulatedDesktop::ApplicationFacts facts;
            facts.pid = pid = wordPid + 1;
            facts.bundleIdentifier = bundleIdentifier;
            desktop->launchApplication(facts);
        }
        const auto running = desktop->runningApplication(pid);
        ASSERT_TRUE(running);
        AXMonitor::Focus focus{.app = {AppInfo{bundleIdentifier}, *running},
                               .id = std::nullopt,
                               .textFieldIdentifier = std::nullopt,
                               .element = field,
                               .supportsChecking = true,
                               .role = QStringLiteral("AXTextArea"),
                               .documentTitle = std::nullopt,
                               .documentElement = std::nullopt};
        monitor->focus.set(focus);
    }
    // The cancels so far, once the started work has run.
    int closes() {
        QCoreApplication::processEvents();
        return desktop->requestCount(*popover, QStringLiteral("AXCancel"));
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    ScopedService<Platform::AXBackend> installDesktop{Platform::AXBackend::slot(), desktop};
    std::optional<Platform::AXUIElement> popover;
    std::optional<Platform::AXUIElement> field;
};

TEST_F(WordPopupTest, ANewIssueClosesWordsPopoverAtZero200And700Milliseconds) {
    focus(QStringLiteral("com.microsoft.Word"));
    controller->showCorrectionCard(proposalAt("A", 10));
    EXPECT_EQ(closes(), 1);
    clock->advance(199ms);
    EXPECT_EQ(closes(), 1);
    clock->advance(1ms);
    EXPECT_EQ(closes(), 2);
    clock->advance(499ms);
    EXPECT_EQ(closes(), 2);
    clock->advance(1ms);
    EXPECT_EQ(closes(), 3);
    clock->advance(10s);
    EXPECT_EQ(closes(), 3);

    // The same issue moved by a check closes nothing.
    state->showCorrection(proposalAt("A", 10, QRectF(40, 200, 60, 14)));
    clock->advance(1s);
    EXPECT_EQ(closes(), 3);
}

TEST_F(WordPopupTest, OtherApplicationsAreLeftAlone) {
    focus(QStringLiteral("org.example.Writer"));
    controller->showCorrectionCard(proposalAt("A", 10));
    clock->advance(1s);
    EXPECT_EQ(closes(), 0);
}

}  // namespace
