#include "OverlayFakes.h"

#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Underlines/FocusElementGeometry.h"
#include "Orthova_for_Desktop/Underlines/OverlayInput.h"
#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/DisplayLinkTimer.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using OverlayFakes::proposal;
using Platform::GlobalEvent;
using Platform::ScopedService;

namespace {

// Two proposals side by side on the primary screen (offscreen: at (0, 0)).
class OverlayInputTest : public testing::Test {
public:
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Platform::SimulatedGlobalEvents> mouse = std::make_shared<Platform::SimulatedGlobalEvents>();
    ScopedService<Platform::GlobalEventMonitor> installMouse{Platform::GlobalEventMonitor::slot(), mouse};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    std::shared_ptr<OverlayFakes::Card> card = std::make_shared<OverlayFakes::Card>();
    std::shared_ptr<OverlayFakes::Toolbox> toolbox = std::make_shared<OverlayFakes::Toolbox>();
    std::shared_ptr<FocusElementGeometry> geometry = std::make_shared<FocusElementGeometry>();
    std::shared_ptr<OverlayFakes::Cursor> cursor = std::make_shared<OverlayFakes::Cursor>();
    // The click geometry still finds the handler and the monitor through their slots.
    std::shared_ptr<OverlayFakes::Handler> handler = std::make_shared<OverlayFakes::Handler>();
    ScopedService<UserEventHandler> installHandler{UserEventHandler::slot(), handler};
    std::shared_ptr<AXMonitor> axMonitor = AXMonitor::makeStandIn();
    ScopedService<AXMonitor> installAXMonitor{AXMonitor::slot(), axMonitor};

    std::unique_ptr<UnderlineModel> model;
    std::unique_ptr<OverlayInput> input;

    void SetUp() override {
        axMonitor->focus.set(
            AXMonitor::Focus{{AppInfo{QStringLiteral("org.example.editor")}, Platform::RunningApplication::empty()},
                             {},
                             {},
                             {},
                             false,
                             {},
                             {},
                             {},
                             false,
                             false});
        start();
        checker->applyPlacedProposals({proposal("a", RuleType::spelling, {QRectF(100, 100, 50, 20)}),
                                       proposal("b", RuleType::grammar, {QRectF(160, 100, 50, 20)}),
                                       proposal("p", RuleType::paraphrase, {QRectF(100, 300, 50, 20)})});
        clock->advance(UnderlineModel::debounceDelay);
        ASSERT_EQ(model->underlines.value().size(), 3);
    }

    OverlayNeighbours neighbours() const {
        return {.checker = checker,
                .monitor = axMonitor,
                .userEvents = handler,
                .card = card,
                .cardState = card,
                .aiCursor = cursor,
                .toolbox = toolbox,
                .highlights = nullptr,
                .geometry = geometry};
    }
    void start() {
        model = std::make_unique<UnderlineModel>(checker);
        input = std::make_unique<OverlayInput>(*model, neighbours());
    }

    // Moves the mouse and lets a few hover polls run.
    void hover(QPointF point, std::chrono::milliseconds wait = 100ms) {
        mouse->setMouseLocation(point);
        GlobalEvent moved;
        moved.type = GlobalEvent::mouseMoved;
        mouse->post(moved);
        clock->advance(wait);
    }

    void click(QPointF point, double timestamp = 42) {
        GlobalEvent event;
        event.location = point;
        event.timestamp = timestamp;
        Q_EMIT handler->onClickEvent(event, nullptr);
    }
};

TEST_F(OverlayInputTest, EachEntryOntoAnUnderlineOpensTheCardOnce) {
    hover({10, 10});
    hover({110, 110}, 300ms);
    hover({120, 112});
    hover({170, 110});  // straight onto the neighbour
    hover({120, 110});
    EXPECT_EQ(card->opened, (QStringList{"a", "b", "a"}));
}

// The hover frames run only after a move or a change of the underlines, and while a card that
// hover opened is showing; a desktop that tells of no moves is polled all along.
TEST_F(OverlayInputTest, HoverSleepsWhileThePointerStandsStillAndNoHoverCardShows) {
    const auto ticking = [] { return ScreenOverlay::DisplayLinkTimer::shared()->isTicking(); };
    clock->advance(100ms);
    EXPECT_FALSE(ticking()) << "underlines under a pointer that stands still";

    mouse->setMouseLocation({110, 110});
    clock->advance(200ms);
    EXPECT_TRUE(card->opened.isEmpty()) << "a move nobody told of";
    checker->applyPlacedProposals({proposal("a", RuleType::spelling, {QRectF(100, 100, 60, 20)})});
    clock->advance(UnderlineModel::debounceDelay + 100ms);
    EXPECT_EQ(card->opened, QStringList{"a"}) << "new underlines under the pointer";
    EXPECT_TRUE(ticking()) << "the card's grace";

    hover({10, 10}, 500ms);
    EXPECT_EQ(card->hides.size(), 1);
    clock->advance(100ms);
    EXPECT_FALSE(ticking());

    input.reset();
    mouse->setRefusesMonitors(true);
    start();
    clock->advance(UnderlineModel::debounceDelay + 100ms);
    mouse->setMouseLocation({110, 110});
    clock->advance(100ms);
    EXPECT_EQ(card->opened, (QStringList{"a", "a"}));
}

TEST_F(OverlayInputTest, AHoverOpenedCardClosesAfterThePointerLeftBothUnderlineAndCard) {
    hover({110, 110});
    ASSERT_EQ(card->shown, QStringLiteral("a"));
    hover({10, 10}, 250ms);
    EXPECT_TRUE(card->hides.isEmpty()) << "closed before its grace ran out";
    clock->advance(150ms);
    EXPECT_EQ(card->hides, QList<bool>{false});
}

TEST_F(OverlayInputTest, AHoverOpenedCardStaysWhileTheCardIsHovered) {
    hover({110, 110});
    card->hovered = true;
    hover({10, 10}, 1s);
    EXPECT_TRUE(card->hides.isEmpty());
    card->hovered = false;
    clock->advance(400ms);
    EXPECT_EQ(card->hides.size(), 1);
}

TEST_F(OverlayInputTest, CardsHoverDidNotOpenOrThatMovedOnAreNeverClosedByIt) {
    // Opened by the shortcut: hover never opened it.
    card->showCorrectionCard(*checker->correctionProposal("a"));
    hover({10, 10}, 1s);
    EXPECT_TRUE(card->hides.isEmpty());

    // Opened by hover, then the card turned to paraphrasing.
    hover({170, 110});
    card->shown = QStringLiteral("paraphrasing");
    hover({10, 10}, 1s);
    EXPECT_TRUE(card->hides.isEmpty());
}

TEST_F(OverlayInputTest, AClickOnAnUnderlineOpensItsCardAndEveryClickRunsTheSideEffects) {
    click({180, 115});
    EXPECT_EQ(card->opened, QStringList{"b"});
    click({10, 10});
    EXPECT_EQ(card->opened, QStringList{"b"});
    EXPECT_EQ(handler->sideEffects, (QStringList{"org.example.editor", "org.example.editor"}));
}

// A desktop may tell of no move before a click: the card the click opened, closed with Escape,
// stays closed under the resting pointer when the underlines are published again.
TEST_F(OverlayInputTest, ACardAClickOpenedStaysClosedUnderTheRestingPointer) {
    mouse->setMouseLocation({110, 110});
    click({110, 110});
    ASSERT_EQ(card->opened, QStringList{"a"});
    card->hideCard(false);
    checker->applyPlacedProposals({proposal("a", RuleType::spelling, {QRectF(100, 100, 60, 20)})});
    clock->advance(UnderlineModel::debounceDelay + 100ms);
    EXPECT_EQ(card->opened, QStringList{"a"});

    hover({10, 10});
    hover({110, 110});
    EXPECT_EQ(card->opened, (QStringList{"a", "a"})) << "entering the underline again opens it";
}

TEST_F(OverlayInputTest, ClicksTheOverlayLeavesAlone) {
    struct Case {
        const char *name;
        std::function<void(OverlayInputTest &)> arrange;
        double timestamp;
    };
    const Case cases[] = {
        {"the AI cursor's offer shows", [](OverlayInputTest &t) { t.cursor->offerShowing = true; }, 42},
        {"the toolbox is open", [](OverlayInputTest &t) { t.toolbox->isOpen.set(true); }, 42},
        {"the toolbox absorbed this click", [](OverlayInputTest &t) { t.toolbox->absorbed = 42; }, 42},
    };
    for (const Case &test : cases) {
        cursor->offerShowing = false;
        toolbox->isOpen.set(false);
        toolbox->absorbed = 0;
        test.arrange(*this);
        card->opened.clear();
        handler->sideEffects.clear();
        click({120, 110}, test.timestamp);
        EXPECT_TRUE(card->opened.isEmpty()) << test.name;
        EXPECT_TRUE(handler->sideEffects.isEmpty()) << test.name;
    }
}

// The toolbox hears of the click before or after the overlay; it closes and absorbs it.
TEST_F(OverlayInputTest, AClickTheToolboxTakesIsLeftAloneWhicheverHearsOfItFirst) {
    for (const bool toolboxFirst : {true, false}) {
        input.reset();
        QObject toolboxSubscriber;
        const auto absorb = [this](const GlobalEvent &event) {
            toolbox->isOpen.set(false);
            toolbox->absorbed = event.timestamp;
        };
        if (toolboxFirst)
            QObject::connect(handler.get(), &UserEventHandler::onClickEvent, &toolboxSubscriber, absorb);
        input = std::make_unique<OverlayInput>(*model, neighbours());
        if (!toolboxFirst)
            QObject::connect(handler.get(), &UserEventHandler::onClickEvent, &toolboxSubscriber, absorb);
        toolbox->isOpen.set(true);
        card->opened.clear();
        handler->sideEffects.clear();
        click({120, 110}, toolboxFirst ? 7 : 8);
        EXPECT_TRUE(card->opened.isEmpty()) << toolboxFirst;
        EXPECT_TRUE(handler->sideEffects.isEmpty()) << toolboxFirst;
    }
}

}  // namespace
