#include "Orthova_for_Desktop/MonitoringTestDesktop.h"

#include "Orthova_for_Desktop/AXMonitoring/DesktopUserEventMonitor.h"
#include "Orthova_for_Desktop/AXMonitoring/FocusModel.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;
using testing::InSequence;
using testing::NiceMock;
using testing::StrictMock;

namespace {

GlobalEvent event(uint32_t type) {
    GlobalEvent made;
    made.type = type;
    return made;
}
GlobalEvent key(uint32_t type, uint16_t keyCode, uint64_t flags = 0) {
    GlobalEvent made = event(type);
    made.keyCode = keyCode;
    made.modifierFlags = flags;
    return made;
}
GlobalEvent scroll(double deltaX, double deltaY) {
    GlobalEvent made = event(GlobalEvent::scrollWheel);
    made.scrollingDeltaX = deltaX;
    made.scrollingDeltaY = deltaY;
    return made;
}

class UserEventMonitorTest : public MonitoringDesktop {
protected:
    UserEventMonitorTest() {
        QObject::connect(&*monitor, &UserEventMonitor::clickEvents, &receiver,
                         [this](const GlobalEvent &, QScreen *screen) { clickScreens.push_back(screen); });
        QObject::connect(&*monitor, &UserEventMonitor::commandShortcutEvents, &receiver, [this] { ++shortcuts; });
        QObject::connect(&*axMonitor, &AXMonitor::textChanged, &receiver, [this] { ++textChanges; });
        monitor->delegate = delegate;
        monitor->start();
    }
    void post(const GlobalEvent &posted) { globalEvents->post(posted); }
    // Focus in a host with that bundle identifier.
    void focusIn(const QString &bundleID) {
        const Host host = launch(nextPid++, bundleID);
        axMonitor->focus.set(makeFocus(std::nullopt, true, {AppInfo{bundleID}, host.running}));
    }

    std::shared_ptr<FakeAXMonitor> axMonitor = std::make_shared<NiceMock<FakeAXMonitor>>();
    ScopedService<AXMonitor> installAXMonitor{AXMonitor::slot(), axMonitor};
    std::shared_ptr<StrictMock<MockInputDelegate>> delegate = std::make_shared<StrictMock<MockInputDelegate>>();
    std::shared_ptr<DesktopUserEventMonitor> monitor = std::make_shared<DesktopUserEventMonitor>();
    QObject receiver;
    std::vector<QScreen *> clickScreens;
    int shortcuts = 0;
    int textChanges = 0;
    pid_t nextPid = 300;
};

TEST_F(UserEventMonitorTest, StartsOnceAndAStopThenStartInstallsAFreshMonitor) {
    monitor->start();
    EXPECT_EQ(globalEvents->monitorCount(), 1);
    EXPECT_EQ(count(QStringLiteral("start() > already running")), 1);
    EXPECT_EQ(count(QStringLiteral("start() > starting")), 1);

    monitor->stop();
    EXPECT_EQ(globalEvents->monitorCount(), 0);
    EXPECT_FALSE(monitor->isRunning());
    monitor->start();
    EXPECT_EQ(globalEvents->monitorCount(), 1);
}

TEST_F(UserEventMonitorTest, ARefusedMonitorIsTriedAgainAtTheNextStart) {
    monitor->stop();
    globalEvents->setRefusesMonitors(true);
    monitor->start();
    EXPECT_FALSE(monitor->isRunning());
    globalEvents->setRefusesMonitors(false);
    monitor->start();
    EXPECT_TRUE(monitor->isRunning());
}

TEST_F(UserEventMonitorTest, KeyDownsCallEscapeArrowAndCommandInThatOrder) {
    {
        InSequence order;
        EXPECT_CALL(*delegate, onEscape());
        EXPECT_CALL(*delegate, onKeyboardCommand(KeyboardCommand::host));
    }
    post(key(GlobalEvent::keyDown, GlobalEvent::escapeKey, GlobalEvent::commandFlag));
    EXPECT_EQ(shortcuts, 1);
    testing::Mock::VerifyAndClearExpectations(delegate.get());

    EXPECT_CALL(*delegate, onArrowKeyNavigation()).Times(4);
    for (const uint16_t arrow :
         {GlobalEvent::leftArrow, GlobalEvent::rightArrow, GlobalEvent::upArrow, GlobalEvent::downArrow})
        post(key(GlobalEvent::keyDown, arrow, GlobalEvent::commandFlag));
    EXPECT_EQ(shortcuts, 1) << "an arrow key is never a shortcut";

    post(key(GlobalEvent::keyDown, 8));  // a plain "c"
    post(key(GlobalEvent::flagsChanged, 0, GlobalEvent::commandFlag));
    EXPECT_EQ(shortcuts, 1);
}

// Holds Ctrl+Alt+C, as the program's correction shortcut does.
class HoldingShortcuts final : public KeyboardShortcuts {
public:
    void onKeyUp(const ShortcutName &, std::function<void()>) override {}
    std::optional<QString> shortcutDescription(const ShortcutName &) const override { return std::nullopt; }
    bool holds(QKeyCombination combination) const override { return combination == held; }
    QKeyCombination held{Qt::ControlModifier | Qt::AltModifier, Qt::Key_C};
};

TEST_F(UserEventMonitorTest, ACommandOfOurOwnShortcutsKeysSaysSo) {
    ScopedService<KeyboardShortcuts> installShortcuts{KeyboardShortcuts::slot(), std::make_shared<HoldingShortcuts>()};
    constexpr uint16_t c = 8;
    constexpr uint16_t p = 35;
    constexpr uint16_t f5 = 96;  // no key of ours
    const uint64_t ctrlAlt = GlobalEvent::commandFlag | GlobalEvent::optionFlag;
    struct Case {
        uint16_t keyCode;
        uint64_t flags;
        KeyboardCommand command;
    };
    for (const Case &each : std::vector<Case>{{c, ctrlAlt, KeyboardCommand::ownShortcut},
                                              {c, GlobalEvent::commandFlag, KeyboardCommand::host},
                                              {c, ctrlAlt | GlobalEvent::shiftFlag, KeyboardCommand::host},
                                              {p, ctrlAlt, KeyboardCommand::host},
                                              {f5, ctrlAlt, KeyboardCommand::host}}) {
        EXPECT_CALL(*delegate, onKeyboardCommand(each.command));
        post(key(GlobalEvent::keyDown, each.keyCode, each.flags));
        testing::Mock::VerifyAndClearExpectations(delegate.get());
    }
    EXPECT_EQ(shortcuts, 5) << "each is still a command shortcut";
}

TEST_F(UserEventMonitorTest, KeyUpOfReturnOrDeleteInSomeChatHostsIsATextChange) {
    struct Case {
        const char *app;
        uint16_t keyCode;
        bool changes;
    };
    for (const Case &each : std::vector<Case>{{"ru.keepcoder.Telegram", GlobalEvent::returnKey, true},
                                              {"com.apple.mail", GlobalEvent::returnKey, false},
                                              {"org.whispersystems.signal-desktop", GlobalEvent::deleteKey, true},
                                              {"ru.keepcoder.Telegram", GlobalEvent::deleteKey, false},
                                              {"com.tinyspeck.slackmacgap", GlobalEvent::deleteKey, true},
                                              {"com.apple.MobileSMS", GlobalEvent::escapeKey, false}}) {
        focusIn(QString::fromLatin1(each.app));
        textChanges = 0;
        post(key(GlobalEvent::keyUp, each.keyCode));
        EXPECT_EQ(textChanges, each.changes ? 1 : 0) << each.app << " key " << each.keyCode;
    }
    axMonitor->focus.set(std::nullopt);
    textChanges = 0;
    post(key(GlobalEvent::keyUp, GlobalEvent::returnKey));
    EXPECT_EQ(textChanges, 0);
}

TEST_F(UserEventMonitorTest, AScrollGestureStartsOnceAndEnds800MillisecondsAfterItsLastEvent) {
    EXPECT_CALL(*delegate, onScrollStart()).Times(1);
    for (int index = 0; index < 20; ++index) {
        post(scroll(0, 3));
        advance(20ms);
    }
    EXPECT_CALL(*delegate, onScrollEnd()).Times(0);
    advance(779ms);
    testing::Mock::VerifyAndClearExpectations(delegate.get());
    EXPECT_CALL(*delegate, onScrollEnd()).Times(1);
    advance(1ms);
    EXPECT_EQ(monitor->pastMouseEvent(), uint32_t(GlobalEvent::leftMouseUp));
}

TEST_F(UserEventMonitorTest, AStillScrollEventStartsNothingButANaNDeltaMoves) {
    post(scroll(0, 0));
    EXPECT_CALL(*delegate, onScrollStart()).Times(1);
    post(scroll(std::nan(""), 0));
    EXPECT_EQ(monitor->pastMouseEvent(), uint32_t(GlobalEvent::scrollWheel));
    EXPECT_CALL(*delegate, onScrollEnd()).Times(1);
    advance(800ms);
}

TEST_F(UserEventMonitorTest, AClickDuringAScrollMakesTheNextScrollEventStartAgain) {
    EXPECT_CALL(*delegate, onClick(testing::_, testing::_));
    EXPECT_CALL(*delegate, onScrollStart()).Times(2);
    post(scroll(1, 0));
    post(event(GlobalEvent::leftMouseDown));
    post(scroll(1, 0));
    EXPECT_CALL(*delegate, onScrollEnd()).Times(1);
    advance(800ms);
}

TEST_F(UserEventMonitorTest, AScrollEndResetsTheMousePhaseWithoutADelegateToo) {
    monitor->delegate.reset();
    post(scroll(0, 1));
    advance(800ms);
    EXPECT_EQ(monitor->pastMouseEvent(), uint32_t(GlobalEvent::leftMouseUp));
}

TEST_F(UserEventMonitorTest, ALongDragGivesOneCallWithItsLastEventAndMouseUpDoesNotEndIt) {
    GlobalEvent last;
    EXPECT_CALL(*delegate, onMouseDragged(testing::_, testing::_)).Times(0);
    for (int index = 0; index < 40; ++index) {
        last = event(GlobalEvent::leftMouseDragged);
        last.timestamp = index;
        post(last);
        advance(50ms);
    }
    post(event(GlobalEvent::leftMouseUp));
    advance(49ms);
    testing::Mock::VerifyAndClearExpectations(delegate.get());
    EXPECT_CALL(*delegate, onMouseDragged(testing::Field(&GlobalEvent::timestamp, 39), testing::_)).Times(1);
    advance(1ms);
}

TEST_F(UserEventMonitorTest, StopDropsThePendingScrollEndButNotThePendingDragEnd) {
    EXPECT_CALL(*delegate, onScrollStart());
    post(scroll(0, 1));
    post(event(GlobalEvent::leftMouseDragged));
    monitor->stop();
    EXPECT_CALL(*delegate, onMouseDragged(testing::_, testing::_)).Times(1);
    EXPECT_CALL(*delegate, onScrollEnd()).Times(0);
    advance(1s);
}

TEST_F(UserEventMonitorTest, WhileProcessingIsDisabledOnlyMouseUpIsKept) {
    EXPECT_CALL(*delegate, onScrollStart());
    post(scroll(0, 1));
    monitor->isEventProcessingDisabled = true;

    post(event(GlobalEvent::leftMouseUp));
    EXPECT_EQ(monitor->pastMouseEvent(), uint32_t(GlobalEvent::leftMouseUp));
    post(event(GlobalEvent::leftMouseDown));
    post(key(GlobalEvent::keyDown, GlobalEvent::escapeKey, GlobalEvent::commandFlag));
    post(scroll(0, 1));
    post(event(GlobalEvent::leftMouseDragged));
    EXPECT_CALL(*delegate, onScrollEnd());  // of the scroll before
    advance(1s);
    EXPECT_TRUE(clickScreens.empty());
    EXPECT_EQ(shortcuts, 0);
}

TEST_F(UserEventMonitorTest, WithoutDelegateClicksAndShortcutsStillReachTheSubscribers) {
    monitor->delegate.reset();
    post(event(GlobalEvent::leftMouseDown));
    post(key(GlobalEvent::keyDown, 8, GlobalEvent::commandFlag));
    EXPECT_EQ(clickScreens.size(), 1u);
    EXPECT_EQ(shortcuts, 1);
}

TEST_F(UserEventMonitorTest, AClickCarriesTheScreenUnderTheMouse) {
    QScreen *const screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    EXPECT_CALL(*delegate, onClick(testing::_, screen));
    EXPECT_CALL(*delegate, onClick(testing::_, nullptr));

    globalEvents->setMouseLocation(screen->geometry().center());
    post(event(GlobalEvent::leftMouseDown));
    globalEvents->setMouseLocation(QPointF(screen->geometry().right() + 1000, 0));
    post(event(GlobalEvent::leftMouseDown));
    EXPECT_EQ(clickScreens, (std::vector<QScreen *>{screen, nullptr}));
}

}  // namespace
