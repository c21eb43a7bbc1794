#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/Published/Published.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/SelectionMonitor.h"
#include "support/LogCapture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Platform;
using ScreenOverlay::SelectionMonitor;

namespace {

class SelectionMonitorTest : public testing::Test {
protected:
    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    std::shared_ptr<SimulatedGlobalEvents> input = std::make_shared<SimulatedGlobalEvents>();
    ScopedService<GlobalEventMonitor> installInput{GlobalEventMonitor::slot(), input};
    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    ScopedService<AXBackend> installDesktop{AXBackend::slot(), desktop};
    AXUIElement window = addHostWindow();
    AXUIElement field = addField(QStringLiteral("Hello brave new world"), {3, 0});
    Published<std::optional<SelectionMonitor::FocusedElement>> focus{std::nullopt};
    SelectionMonitor monitor;
    int signals = 0;

    void SetUp() override {
        focusOn(field);
        monitor.setFocusProvider([this](QObject *context, auto receive) { return focus.subscribe(context, receive); });
        QObject::connect(&monitor, &SelectionMonitor::changed, [this] { ++signals; });
        monitor.start();
    }

    AXUIElement addHostWindow() {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 701;
        facts.bundleIdentifier = QStringLiteral("org.example.Host");
        return desktop->addWindow(desktop->launchApplication(facts), 7, QRectF(0, 0, 800, 600));
    }
    AXUIElement addField(const QString &text, TextRange selection) {
        const AXUIElement added = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setFrame(added, QRectF(100, 50, 400, 160));
        desktop->setText(added, text);
        desktop->selectText(added, selection);
        return added;
    }
    void focusOn(const std::optional<AXUIElement> &element) {
        focus.set(element ? std::optional(SelectionMonitor::FocusedElement{*element, QStringLiteral("AXTextArea")})
                          : std::nullopt);
    }
    // The left button goes down, as the global input tells of it.
    void press() {
        input->setPressedMouseButtons(Qt::LeftButton);
        GlobalEvent event;
        event.type = GlobalEvent::leftMouseDown;
        input->post(event);
    }
    // The host's notices arrive, then a tenth of a second passes.
    void poll(int polls = 1) {
        for (int index = 0; index < polls; ++index) {
            QCoreApplication::sendPostedEvents();
            clock->advance(100ms);
        }
    }
};

TEST_F(SelectionMonitorTest, ACaretIsASelectionOfLengthZero) {
    poll();
    EXPECT_EQ(monitor.range(), (TextRange{3, 0}));
}

TEST_F(SelectionMonitorTest, SettlesOnePollAfterTheButtonIsReleased) {
    poll(2);
    EXPECT_TRUE(monitor.isSettled());

    input->setPressedMouseButtons(Qt::LeftButton);
    desktop->selectText(field, {6, 5});
    poll();
    EXPECT_EQ(monitor.range(), (TextRange{6, 5}));
    EXPECT_FALSE(monitor.isSettled());
    poll(3);
    EXPECT_FALSE(monitor.isSettled()) << "the button is still down";

    input->setPressedMouseButtons(Qt::NoButton);
    poll();
    EXPECT_TRUE(monitor.isSettled());
}

TEST_F(SelectionMonitorTest, SignalsOncePerChange) {
    poll();  // the first range
    poll();  // settled
    EXPECT_EQ(signals, 2);
    poll(5);
    EXPECT_EQ(signals, 2) << "nothing changed";
    desktop->selectText(field, {0, 5});
    poll();  // new range, unsettled
    poll();  // settled
    EXPECT_EQ(signals, 4);
}

// Once settled the monitor reads nothing until the host, the focus or the button tells of a
// change; each of them brings a reading within a poll.
TEST_F(SelectionMonitorTest, ASettledSelectionIsReadAgainOnlyWhenSomethingTellsOfAChange) {
    poll(2);
    ASSERT_TRUE(monitor.isSettled());
    desktop->resetRequestCounts();
    poll(20);
    EXPECT_EQ(desktop->requestCount(), 0) << "idle";

    desktop->selectText(field, {0, 5});
    poll();
    EXPECT_EQ(monitor.range(), (TextRange{0, 5})) << "a selection notice";

    desktop->setText(field, QStringLiteral("Oh"));  // a value notice alone
    poll(2);
    EXPECT_EQ(monitor.range(), (TextRange{0, 2})) << "an edit that cut the selection short";

    const AXUIElement other = addField(QStringLiteral("Other"), {1, 2});
    focusOn(other);
    poll();
    EXPECT_EQ(monitor.range(), (TextRange{1, 2})) << "a new focus";
    poll();
    ASSERT_TRUE(monitor.isSettled());

    press();
    poll();
    EXPECT_FALSE(monitor.isSettled()) << "a press, before the host tells of any change";
    input->setPressedMouseButtons(Qt::NoButton);
    poll();
    EXPECT_TRUE(monitor.isSettled());

    desktop->resetRequestCounts();
    desktop->selectText(field, {0, 1});
    poll(3);
    EXPECT_EQ(desktop->requestCount(), 0) << "the field focused before";
    EXPECT_EQ(monitor.range(), (TextRange{1, 2}));
}

TEST_F(SelectionMonitorTest, AHostThatTakesNoSelectionNoticesIsPolledWhileItHasTheFocus) {
    const AXUIElement silent = addField(QStringLiteral("Silent host"), {0, 0});
    desktop->injectError(silent, QStringLiteral("AXSelectedTextChanged"), AXError::notificationUnsupported);
    focusOn(silent);
    poll(2);
    ASSERT_TRUE(monitor.isSettled());
    desktop->resetRequestCounts();
    poll(10);
    EXPECT_GE(desktop->requestCount(silent, QStringLiteral("AXSelectedTextRange")), 9);

    focusOn(field);
    poll(2);
    desktop->resetRequestCounts();
    poll(10);
    EXPECT_EQ(desktop->requestCount(), 0) << "a host that tells of its changes";
}

TEST_F(SelectionMonitorTest, WithoutAFocusOrAHostThereIsNoRange) {
    poll(2);
    ASSERT_TRUE(monitor.range());
    focusOn(std::nullopt);
    poll();
    EXPECT_EQ(monitor.range(), std::nullopt);

    SimulatedDesktop::ApplicationFacts facts;
    facts.pid = 702;
    const AXUIElement application = desktop->launchApplication(facts);
    const AXUIElement gone =
        desktop->addElement(desktop->addWindow(application, 8, QRectF(0, 0, 10, 10)), QStringLiteral("AXTextArea"));
    focusOn(gone);
    LogCapture log{{.category = QStringLiteral("SelectionMonitor")}};
    desktop->quit(702);
    press();
    poll(3);
    EXPECT_EQ(monitor.range(), std::nullopt);
    press();
    poll(3);
    EXPECT_EQ(log.records().size(), 1) << "once per focus, not once per reading";
}

// With no one connected to its changes the monitor asks the host nothing; the first connection
// reads the selection again.
TEST_F(SelectionMonitorTest, ReadsOnlyWhileSomethingFollowsItsChanges) {
    poll(2);
    QObject::disconnect(&monitor, &SelectionMonitor::changed, nullptr, nullptr);
    desktop->resetRequestCounts();
    desktop->selectText(field, {0, 5});
    input->setPressedMouseButtons(Qt::LeftButton);
    poll(10);
    EXPECT_EQ(desktop->requestCount(), 0);
    EXPECT_EQ(monitor.range(), (TextRange{3, 0})) << "as of the last reading";

    {
        QObject follower;
        int changes = 0;
        QObject::connect(&monitor, &SelectionMonitor::changed, &follower, [&changes] { ++changes; });
        poll();
        EXPECT_EQ(monitor.range(), (TextRange{0, 5}));
        EXPECT_EQ(changes, 1);
    }
    poll();  // the follower is gone
    desktop->resetRequestCounts();
    poll(10);
    EXPECT_EQ(desktop->requestCount(), 0) << "the button is still down, but no one follows";
}

}  // namespace
