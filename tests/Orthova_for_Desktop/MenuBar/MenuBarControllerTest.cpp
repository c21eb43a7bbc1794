// The menu-bar item's controller over a simulated status item, on the virtual clock.
#include "MenuBarFakes.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarExtraController.h"
#include "Orthova_for_Desktop/MenuBar/PopoverWindow.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingPromptSchedule.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Orthova_for_Desktop/Utilities/NotificationNames.h"
#include "Platform/Notifications/NotificationCenter.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/StatusItem/Simulated/SimulatedStatusItem.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using namespace std::chrono_literals;
using Platform::ScopedService;
using Platform::SimulatedStatusItem;
using Platform::StatusItem;
using testing::_;
using testing::NiceMock;

namespace {

class MenuBarController : public testing::Test {
protected:
    void SetUp() override {
        AppGroupDefaults::shared()->setShowFloatingWidget(false);
        screens->setAvailableGeometry(QStringLiteral("screen-1"), {0, 28, 1920, 1052});
        controller = std::make_shared<DesktopMenuBarExtraController>(DesktopMenuBarExtraController::Neighbours{
            .checker = checker, .monitor = monitor, .account = account, .updates = updates});
        QCoreApplication::processEvents();
    }

    void TearDown() override {
        controller.reset();
        // The notice's fetch holds the tracker until its refused connection is reported.
        EXPECT_TRUE(TestSupport::waitUntil([&] { return tracker.use_count() <= 2; }));
    }

    SimulatedStatusItem &item() { return *statusItems->last; }
    // A click on the item where the pointer is.
    void click(QPoint at = {1900, 14}) {
        item().activate(at);
        QCoreApplication::processEvents();
    }
    static Checker::Status proposals(int count) {
        Checker::ProposalCounts counts;
        counts.grammar = count;
        return Checker::Status::proposals(counts, {});
    }

    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    std::shared_ptr<QuietChecker> checker = std::make_shared<QuietChecker>();
    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    std::shared_ptr<NiceMock<MockTracker>> tracker = std::make_shared<NiceMock<MockTracker>>();
    std::shared_ptr<CountingAccountController> account = std::make_shared<CountingAccountController>();
    std::shared_ptr<CountingHints> hints = std::make_shared<CountingHints>();
    std::shared_ptr<Platform::SimulatedStatusItemFactory> statusItems =
        std::make_shared<Platform::SimulatedStatusItemFactory>();
    std::shared_ptr<Platform::SimulatedScreens> screens =
        Platform::SimulatedScreens::withGeometries({{0, 0, 1920, 1080}});
    std::shared_ptr<UpdateController> updates = UpdateController::makeStandIn();
    ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    ScopedService<Checker> installChecker{Checker::slot(), checker};
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    ScopedService<AccountController> installAccount{AccountController::slot(), account};
    ScopedService<MenuBarHintController> installHints{MenuBarHintController::slot(), hints};
    ScopedService<Platform::StatusItemFactory> installItems{Platform::StatusItemFactory::slot(), statusItems};
    ScopedService<Platform::ScreenSource> installScreens{Platform::ScreenSource::slot(), screens};
    ScopedService<UpdateController> installUpdates{UpdateController::slot(), updates};
    // A notice whose window is never fetched: nothing listens there.
    ScopedService<TermsUpdateJuly2026> installTerms{
        TermsUpdateJuly2026::slot(),
        std::make_shared<TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:9/")))};
    std::shared_ptr<DesktopMenuBarExtraController> controller;
};

TEST_F(MenuBarController, TheItemFollowsTheStatus) {
    EXPECT_EQ(item().kind(), StatusItem::Kind::tray);
    EXPECT_TRUE(item().visible);
    EXPECT_EQ(item().accessibility.identifier, "OrthovaMenuBarExtraButton");
    EXPECT_EQ(item().accessibility.title, "Orthova");

    checker->status.set(proposals(7));
    EXPECT_EQ(controller->look().imageName, "errorCount-7");
    EXPECT_EQ(item().toolTip, "Matches");
    EXPECT_EQ(item().accessibility.value, "7");

    checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    EXPECT_EQ(controller->look().imageName, "menubar_icon_pause");
    EXPECT_EQ(item().toolTip, "Paused");
}

TEST_F(MenuBarController, TheRingTurnsInTheTrayFrameByFrameUntilTheCheckEnds) {
    checker->status.set(Checker::Status::Case::checking);
    EXPECT_TRUE(controller->look().ring);
    const int before = item().imagesSet;
    // The spin turns in real time; the tray takes a frame of it at each display-link tick.
    for (int frame = 0; frame < 5; ++frame) {
        TestSupport::waitFor([] { return false; }, 120);
        clock->advance(100ms);
    }
    EXPECT_GE(item().imagesSet - before, 3);

    checker->status.set(Checker::Status::Case::done);
    const int stopped = item().imagesSet;
    TestSupport::waitFor([] { return false; }, 120);
    clock->advance(1s);
    EXPECT_EQ(item().imagesSet, stopped);
}

TEST_F(MenuBarController, AChangeOfPauseDateAloneIsNotDelivered) {
    checker->checkingPauseState.set(CheckingPauseState::pausedUntil(QDateTime::fromSecsSinceEpoch(1'800'000'000)));
    // A delivery refreshes the badges: an update now would show.
    updates->isUpdateAvailable.set(true);
    checker->checkingPauseState.set(CheckingPauseState::pausedUntil(QDateTime::fromSecsSinceEpoch(1'800'000'600)));
    checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    EXPECT_EQ(controller->badge(), MenuBarBadge::none);

    checker->checkingPauseState.set(CheckingPauseState::notPaused());
    EXPECT_EQ(controller->badge(), MenuBarBadge::update);
}

TEST_F(MenuBarController, TogglingBeforeSetupOnlyLogs) {
    LogCapture log({.category = QStringLiteral("MenuBarExtra")});
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_menubar_popover), _, _, _, _, _, _))
        .Times(0);
    click();
    EXPECT_FALSE(controller->popover().isShown());
    EXPECT_EQ(log.lines(), QStringList{"togglePopover(_:) > popover.contentViewController is not initialized"});
}

TEST_F(MenuBarController, OpeningPostsTheNoticeChecksTheAccountAndHidesTheHint) {
    controller->setup();
    monitor->focusOn(QStringLiteral("com.apple.mail"));
    QStringList posted;
    QObject receiver;
    QObject::connect(&Platform::NotificationCenter::defaultCenter(), &Platform::NotificationCenter::posted, &receiver,
                     [&](const QString &name) { posted << name; });
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_menubar_popover),
                                              std::optional(TrackerContext(TrackerContext::menu_bar_popover)), false, _,
                                              std::optional<QString>(AppInfo{"com.apple.mail"}.normalizedName()), _,
                                              QVariantMap{{"notificationState", "default"}}));
    click();
    EXPECT_TRUE(controller->popover().isShown());
    EXPECT_EQ(controller->popoverWindow().content()->objectName(), "PopOver");
    // The popover takes the size of its column.
    EXPECT_EQ(controller->popoverWindow().content()->width(), 380);
    EXPECT_EQ(controller->popoverWindow().size(), controller->popoverWindow().content()->size());
    EXPECT_TRUE(posted.contains(NotificationName::menubarPopoverOpened()));
    EXPECT_EQ(account->checks, 1);
    EXPECT_EQ(hints->hides, 1);
}

TEST_F(MenuBarController, APopoverTallerThanItsRoomScrollsAndOneThatShrinksKeepsItsEdgeAtTheItem) {
    // A tray at the bottom of a 900-high screen: the popover opens upwards.
    screens->setGeometry(QStringLiteral("screen-1"), {0, 0, 1600, 900});
    screens->setAvailableGeometry(QStringLiteral("screen-1"), {0, 0, 1600, 872});
    controller->setup();
    PopoverWindow &popover = controller->popoverWindow();
    // A column as tall as the debug mode's.
    auto *column = new QWidget;
    column->setFixedSize(380, 985);
    popover.setContent(column);
    item().frame = QRect(1500, 872, 28, 28);
    click(QPoint(1514, 886));
    ASSERT_TRUE(controller->popover().isShown());
    EXPECT_TRUE(popover.isScrolling());
    EXPECT_EQ(popover.height(), 872);
    EXPECT_EQ(popover.geometry().bottom(), 871) << "it stands on the tray";

    // Fewer cards: shorter, and still standing on the tray rather than keeping its top.
    column->setFixedSize(380, 500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(popover.isScrolling());
    EXPECT_EQ(popover.height(), 500);
    EXPECT_EQ(popover.geometry().bottom(), 871);
    controller->closePopover();
}

TEST_F(MenuBarController, ClosingCancelsTheAlignmentAndReopeningRecordsAgain) {
    controller->setup();
    EXPECT_CALL(*tracker, trackAmplitudeEvent(TrackerEvent(TrackerEvent::opened_menubar_popover), _, _, _, _, _, _))
        .Times(2);
    click();
    ASSERT_TRUE(controller->popoverAlignmentTask);
    const Platform::CancellationSource alignment = *controller->popoverAlignmentTask;
    controller->showRatingPrompt.set(true);

    click();
    EXPECT_FALSE(controller->popover().isShown());
    EXPECT_TRUE(alignment.isCancelled());
    EXPECT_FALSE(controller->popoverAlignmentTask);
    EXPECT_FALSE(controller->showRatingPrompt.value());

    click();
    EXPECT_TRUE(controller->popover().isShown());
    controller->closePopover();
}

// A due rating prompt shows in the next opening, wider, and is gone with the click after it.
TEST_F(MenuBarController, ADueRatingPromptShowsInOneOpening) {
    // The popover's content reads the shared controller.
    const ScopedService<MenuBarExtraController> shared{MenuBarExtraController::slot(), controller};
    controller->setup();
    for (int day = 0; day < RatingPromptSchedule::daysNeeded; ++day) {
        clock->setWallNow(clock->wallNow() + 24h);
        for (int fix = 0; fix < RatingPromptSchedule::fixesNeeded; ++fix)
            RatingPromptSchedule::standard().recordFix();
    }
    click();
    EXPECT_TRUE(controller->showRatingPrompt.value());
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->popoverWindow().content()->width(), 460);
    click();
    click();
    EXPECT_TRUE(controller->popover().isShown());
    EXPECT_FALSE(controller->showRatingPrompt.value());
    controller->closePopover();
}

TEST_F(MenuBarController, TheActiveApplicationIsReadAtCreationAndOnEachClose) {
    EXPECT_EQ(monitor->activeAppReads, 1);
    controller->setup();
    click();
    EXPECT_EQ(monitor->activeAppReads, 1);
    controller->closePopover();
    QCoreApplication::processEvents();
    EXPECT_EQ(monitor->activeAppReads, 2);
}

TEST_F(MenuBarController, OpensUnderTheClickAndRealignsAfterAHundredMilliseconds) {
    controller->setup();
    // A StatusNotifier host says nothing of where the icon is: the click tells.
    click({1000, 14});
    PopoverWindow &window = controller->popoverWindow();
    EXPECT_EQ(window.pos(), QPoint(1000 - 190, 28));
    EXPECT_EQ(controller->statusButtonScreenFrame(), QRect(989, 3, 22, 22));

    window.move(5, 300);
    clock->advance(99ms);
    EXPECT_EQ(window.pos(), QPoint(5, 300));
    clock->advance(1ms);
    EXPECT_EQ(window.pos(), QPoint(810, 28));

    // The tray's own geometry, where it reports one, wins over the click.
    controller->closePopover();
    item().frame = QRect(1500, 0, 24, 24);
    click({1000, 14});
    EXPECT_EQ(window.pos(), QPoint(1512 - 190, 28));
    controller->closePopover();
}

TEST_F(MenuBarController, ALaterTrayTakesOverFromTheFallbackButton) {
    controller.reset();
    statusItems->trayAvailable = false;
    LogCapture log({.category = QStringLiteral("MenuBarExtra")});
    controller = std::make_shared<DesktopMenuBarExtraController>(DesktopMenuBarExtraController::Neighbours{
        .checker = checker, .monitor = monitor, .account = account, .updates = updates});
    QCoreApplication::processEvents();
    EXPECT_EQ(item().kind(), StatusItem::Kind::window);
    checker->status.set(proposals(3));

    statusItems->trayAvailable = true;
    clock->advance(59s);
    EXPECT_EQ(item().kind(), StatusItem::Kind::window);
    clock->advance(1s);
    EXPECT_EQ(item().kind(), StatusItem::Kind::tray);
    EXPECT_EQ(item().toolTip, "Matches");
    EXPECT_TRUE(item().visible);
    clock->advance(60s);
    EXPECT_EQ(statusItems->made, 3);
    EXPECT_EQ(log.lines(),
              (QStringList{"🧭 refreshStatusItem() > status item in the fallback button at the top right",
                           "🧭 refreshStatusItem() > status item in the tray"}));
}

// The popover's cards at the desktop's font and scale.
class PopoverTextFit : public MenuBarController {};

TEST_F(PopoverTextFit, EveryCardShowsAllOfItsTexts) {
    controller->setup();
    monitor->focusOn(QStringLiteral("com.apple.mail"));
    for (const qreal fontFactor : {1.0, 1.25}) {
        SCOPED_TRACE(fontFactor);
        const TestSupport::ScopedLargerFont font(fontFactor);
        click();
        ASSERT_TRUE(controller->popover().isShown());
        QCoreApplication::processEvents();
        EXPECT_EQ(TestSupport::clippedTexts(controller->popoverWindow()), "");
        controller->closePopover();
        QCoreApplication::processEvents();
    }
}

TEST(PopoverTextFitAtScale, OneAndAHalf) {
    EXPECT_EQ(TestSupport::runSuiteAtScale(QStringLiteral("PopoverTextFit"), 1.5), 0);
}

}  // namespace
