#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "ScreenOverlay/SelectionMonitor.h"
#include "support/LogCapture.h"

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
    std::optional<AXUIElement> field;
    SelectionMonitor monitor;
    int signals = 0;

    void SetUp() override {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 701;
        facts.bundleIdentifier = QStringLiteral("org.example.Host");
        const AXUIElement application = desktop->launchApplication(facts);
        const AXUIElement window = desktop->addWindow(application, 7, QRectF(0, 0, 800, 600));
        field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setFrame(*field, QRectF(100, 50, 400, 160));
        desktop->setText(*field, QStringLiteral("Hello brave new world"));
        desktop->selectText(*field, {3, 0});
        monitor.setFocusProvider([this]() -> std::optional<SelectionMonitor::FocusedElement> {
            if (!field)
                return std::nullopt;
            return SelectionMonitor::FocusedElement{*field, QStringLiteral("AXTextArea")};
        });
        QObject::connect(&monitor, &SelectionMonitor::changed, [this] { ++signals; });
        monitor.start();
    }

    void poll(int polls = 1) { clock->advance(polls * 100ms); }
};

TEST_F(SelectionMonitorTest, ACaretIsASelectionOfLengthZero) {
    poll();
    EXPECT_EQ(monitor.range(), (TextRange{3, 0}));
}

TEST_F(SelectionMonitorTest, SettlesOnePollAfterTheButtonIsReleased) {
    poll(2);
    EXPECT_TRUE(monitor.isSettled());

    input->setPressedMouseButtons(Qt::LeftButton);
    desktop->selectText(*field, {6, 5});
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
    desktop->selectText(*field, {0, 5});
    poll();  // new range, unsettled
    poll();  // settled
    EXPECT_EQ(signals, 4);
}

TEST_F(SelectionMonitorTest, WithoutAFocusOrAHostThereIsNoRange) {
    poll(2);
    ASSERT_TRUE(monitor.range());
    field.reset();
    poll();
    EXPECT_EQ(monitor.range(), std::nullopt);

    SimulatedDesktop::ApplicationFacts facts;
    facts.pid = 702;
    const AXUIElement application = desktop->launchApplication(facts);
    field = desktop->addElement(desktop->addWindow(application, 8, QRectF(0, 0, 10, 10)), QStringLiteral("AXTextArea"));
    LogCapture log{{.category = QStringLiteral("SelectionMonitor")}};
    desktop->quit(702);
    poll(3);
    EXPECT_EQ(monitor.range(), std::nullopt);
    EXPECT_EQ(log.records().size(), 1) << "once per focus, not once per poll";
}

// With no one connected to its changes the monitor asks the host nothing; the first connection
// starts its polls again, and they end with the last receiver.
TEST_F(SelectionMonitorTest, PollsOnlyWhileSomethingFollowsItsChanges) {
    poll(2);
    QObject::disconnect(&monitor, &SelectionMonitor::changed, nullptr, nullptr);
    poll();  // the poll that finds no one
    desktop->resetRequestCounts();
    desktop->selectText(*field, {0, 5});
    poll(10);
    EXPECT_EQ(desktop->requestCount(), 0);
    EXPECT_EQ(monitor.range(), (TextRange{3, 0})) << "as of the last poll";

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
    EXPECT_EQ(desktop->requestCount(), 0);
}

}  // namespace
