// The card on a real X server with a window manager: it floats above the host and the widget
// without taking the keyboard from the host.
#include "Orthova_for_Desktop/MockTracker.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardController.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/ProposalCard/Card/SlotCardNeighbours.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/X11/XcbConnection.h"
#include "PressCounter.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/HostWindow.h"
#include "support/WaitFor.h"
#include "support/X11Shape.h"

#include <QLabel>
#include <QProcess>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using TestSupport::waitFor;

namespace {

TEST(ProposalCardX11, RunsUnderXvfbAndOpenbox) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    if (!TestSupport::requirePrograms({QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("ProposalCardOnX11")), 0);
}

bool xdotool(const QStringList &arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

class ProposalCardOnX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ProposalCardContent::shared()->registerFactory(ProposalCardContentKind::correction, [](const ActiveProposal &) {
            auto *label = new QLabel(QStringLiteral("Content of the card"));
            label->setFixedSize(200, 90);
            return label;
        });
        ASSERT_TRUE(host.start());
        hostWindow = xcb_window_t(host.windowId());
        ASSERT_TRUE(waitFor([&] { return activeWindow() == hostWindow; })) << "the host never became active";
    }
    void TearDown() override {
        ProposalCardContent::shared()->registerFactory(ProposalCardContentKind::correction, nullptr);
    }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }
    // Managed windows, bottom to top.
    std::vector<uint32_t> stacking() {
        return x11->numbers(x11->root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW)
            .value_or(std::vector<uint32_t>());
    }
    bool isStackedAbove(xcb_window_t upper, xcb_window_t lower) {
        const std::vector<uint32_t> windows = stacking();
        const auto upperAt = std::ranges::find(windows, upper);
        const auto lowerAt = std::ranges::find(windows, lower);
        return upperAt != windows.end() && lowerAt != windows.end() && upperAt > lowerAt;
    }
    bool isManaged(xcb_window_t window) {
        const std::vector<uint32_t> windows = stacking();
        return std::ranges::find(windows, window) != windows.end();
    }
    // Whether the host lost the focus within a second.
    bool hostLosesFocus() {
        return waitFor([&] { return activeWindow() != hostWindow; }, 1000);
    }

    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<Platform::SimulatedGlobalEvents> events = std::make_shared<Platform::SimulatedGlobalEvents>();
    ScopedService<Platform::GlobalEventMonitor> installEvents{Platform::GlobalEventMonitor::slot(), events};
    TestSupport::HostWindow host;
    xcb_window_t hostWindow = XCB_NONE;
};
TESTSUPPORT_CHILD_CASES("ProposalCardOnX11.*");

TEST_F(ProposalCardOnX11, TheHostKeepsFocusAndKeysWhileTheCardFloatsAboveItAndTheWidget) {
    const auto field = x11->frameOf(hostWindow);
    ASSERT_TRUE(field);
    events->setMouseLocation(field->center());

    // The floating widget's stand-in: a floating-level window over the host, shown first.
    QWidget widget;
    Platform::makeFloatingWindow(widget, false);
    widget.setGeometry(int(field->x()) + 150, int(field->bottom()) + 120, 72, 24);
    widget.show();
    const auto widgetWindow = xcb_window_t(widget.winId());
    ASSERT_TRUE(waitFor([&] { return isManaged(widgetWindow); }));

    auto state = std::make_shared<DesktopProposalCardState>(Checker::shared());
    auto controller = std::make_shared<DesktopProposalCardController>(cardNeighboursOverSlots(state));
    auto presses = std::make_shared<PressCounter>();
    controller->window().setWindowActionDelegate(presses);
    const auto cardWindow = xcb_window_t(controller->window().winId());

    // An issue at the start of the host's field (one screen, at the origin).
    CorrectionProposal issue(QStringLiteral("A"));
    issue.bounds = {QRectF(field->x() + 4, field->y() + 8, 60, 20)};
    controller->showCorrectionCard(issue);
    ASSERT_TRUE(waitFor([&] { return isManaged(cardWindow) && x11->isViewable(cardWindow); }));
    EXPECT_FALSE(hostLosesFocus()) << "showing the card took the focus";

    // Under the issue, above the widget and the host.
    const auto card = x11->frameOf(cardWindow);
    ASSERT_TRUE(card);
    EXPECT_GT(card->top(), field->top());
    EXPECT_TRUE(card->intersects(QRectF(widget.geometry())));
    EXPECT_TRUE(
        waitFor([&] { return isStackedAbove(cardWindow, widgetWindow) && isStackedAbove(cardWindow, hostWindow); }));

    // A visual with alpha, so that under a compositing manager the window's rest shows clear.
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(x11->connection(), xcb_get_geometry(x11->connection(), cardWindow), nullptr),
        &std::free);
    ASSERT_TRUE(geometry);
    EXPECT_EQ(geometry->depth, 32);

    // No compositing manager runs here: only the card is shown, the window's clear rest is not.
    const ProposalCardFrame *frame = controller->window().view()->card();
    const QRect cardInWindow(frame->mapTo(&controller->window(), QPoint()), frame->size());
    ASSERT_FALSE(cardInWindow.isEmpty());
    EXPECT_LT(cardInWindow.width() * cardInWindow.height(),
              controller->window().width() * controller->window().height());
    EXPECT_TRUE(waitFor([&] {
        return TestSupport::boundingShape(x11->connection(), cardWindow).boundingRect() == cardInWindow;
    })) << "shown: "
        << TestSupport::boundingShape(x11->connection(), cardWindow).boundingRect().width() << " wide";

    // A click in the card reaches it and leaves the focus with the host.
    const QPoint inCard = card->topLeft().toPoint() + QPoint(20, 20);
    ASSERT_TRUE(
        xdotool({"mousemove", "--sync", QString::number(inCard.x()), QString::number(inCard.y()), "click", "1"}));
    EXPECT_TRUE(waitFor([&] { return presses->presses == 1; })) << "the click never reached the card";
    EXPECT_FALSE(hostLosesFocus()) << "clicking the card took the focus";

    // Typed keys go to the host.
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "typed"}));
    EXPECT_TRUE(host.waitForText(QStringLiteral("typed"))) << "the host has " << host.text().toStdString();

    // The widget raised above the card: the next show puts the card on top again.
    ASSERT_TRUE(xdotool({"windowraise", QString::number(widgetWindow)}));
    ASSERT_TRUE(waitFor([&] { return isStackedAbove(widgetWindow, cardWindow); }));
    controller->showCorrectionCard(issue);
    EXPECT_TRUE(waitFor([&] { return isStackedAbove(cardWindow, widgetWindow); })) << "the card stays below the widget";
    EXPECT_EQ(activeWindow(), hostWindow);
}

}  // namespace
