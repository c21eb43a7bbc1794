// The menu-bar hint on a real X server with a window manager: it floats above another
// application's window without taking the keyboard from it, also when clicked.
#include "MenuBarFakes.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarHintController.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarHintView.h"
#include "Orthova_for_Desktop/Seams/MenuBarExtraController.h"
#include "Orthova_for_Desktop/UIKit/FloatingPanel.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/HostWindow.h"
#include "support/ViewRender.h"
#include "support/WaitFor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Orthova;
using Platform::ScopedService;
using TestSupport::waitFor;

namespace {

TEST(MenuBarHintX11, RunsInAPrivateDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    if (!TestSupport::requirePrograms({QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("MenuBarHintOnX11")), 0);
}

// An item at a fixed place whose popover only counts its openings.
class AnchoredMenuBar final : public MenuBarExtraController {
public:
    class CountingPopover final : public Popover {
    public:
        bool isShown() const override { return false; }
        void close() override {}
    };

    void setup() override {}
    Popover &popover() override { return m_popover; }
    void showPopover() override { ++popoverOpenings; }
    std::optional<QRect> statusButtonScreenFrame() const override { return QRect(700, 2, 22, 22); }

    int popoverOpenings = 0;

private:
    CountingPopover m_popover;
};

class MenuBarHintOnX11 : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.start());
        hostWindow = xcb_window_t(host.windowId());
        ASSERT_TRUE(waitFor([&] { return activeWindow() == hostWindow; })) << "the host never became active";
    }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }
    // Whether upper lies above lower among the managed windows.
    bool isStackedAbove(xcb_window_t upper, xcb_window_t lower) {
        const std::vector<uint32_t> windows =
            x11->numbers(x11->root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).value_or(std::vector<uint32_t>());
        const auto upperAt = std::ranges::find(windows, upper);
        const auto lowerAt = std::ranges::find(windows, lower);
        return upperAt != windows.end() && lowerAt != windows.end() && upperAt > lowerAt;
    }
    // Whether the host lost the focus within a second.
    bool hostLosesFocus() {
        return waitFor([&] { return activeWindow() != hostWindow; }, 1000);
    }

    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::shared_ptr<testing::NiceMock<MockTracker>> tracker = std::make_shared<testing::NiceMock<MockTracker>>();
    ScopedService<Tracker> installTracker{Tracker::slot(), tracker};
    std::shared_ptr<CountingAXMonitor> monitor = std::make_shared<CountingAXMonitor>();
    ScopedService<AXMonitor> installMonitor{AXMonitor::slot(), monitor};
    std::shared_ptr<AnchoredMenuBar> menuBar = std::make_shared<AnchoredMenuBar>();
    ScopedService<MenuBarExtraController> installMenuBar{MenuBarExtraController::slot(), menuBar};
    TestSupport::HostWindow host;
    xcb_window_t hostWindow = XCB_NONE;
};
TESTSUPPORT_CHILD_CASES("MenuBarHintOnX11.*");

TEST_F(MenuBarHintOnX11, TheHintFloatsAboveTheHostWithoutTakingItsFocus) {
    DesktopMenuBarHintController hints(menuBar);
    hints.hint().title.set(QStringLiteral("Enable checking in Writer"));
    hints.hint().subtitle.set(QStringLiteral("Check your documents in Writer."));
    hints.showHint(TrackerEvent::shown_enable_app_hint, std::nullopt);
    const auto panel = xcb_window_t(hints.window().winId());
    ASSERT_TRUE(waitFor([&] { return x11->isViewable(panel) && isStackedAbove(panel, hostWindow); }))
        << "the hint never stood above the host";
    EXPECT_FALSE(hostLosesFocus()) << "showing the hint took the focus";
    const auto frame = x11->frameOf(panel);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->topLeft().toPoint(), QPoint(711 - MenuBarHintView::lineInset, 2));
    TestSupport::saveRender(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                            QStringLiteral("menu-bar/hint-over-host.png"));

    // A click on the bubble opens the popover; the host keeps the keyboard.
    const QPoint bubble = hints.hintView().titleLabel()->mapToGlobal(QPoint(4, 4));
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(bubble.x()),
                                 QString::number(bubble.y()), QStringLiteral("click"), QStringLiteral("1")}),
              0);
    EXPECT_TRUE(waitFor([&] { return menuBar->popoverOpenings == 1; }));
    EXPECT_FALSE(hostLosesFocus()) << "a click on the hint took the focus";
    EXPECT_TRUE(isStackedAbove(panel, hostWindow));
}

}  // namespace
