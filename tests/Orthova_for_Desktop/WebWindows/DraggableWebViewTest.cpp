// The draggable web view on a real X server with a window manager: a drag in the window's top
// band moves the window, one lower down does not, and the page sees every press.
#include "Orthova_for_Desktop/WebWindows/DraggableWebView.h"
#include "Platform/X11/XcbConnection.h"
#include "support/DesktopSession.h"
#include "support/web/WebPageHarness.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace Orthova;
using namespace TestSupport;

namespace {

TEST(DraggableWebView, RunsInAPrivateDesktop) {
    EXPECT_EQ(runSuiteInDesktopSession(QStringLiteral("DraggableWebViewOnX11")), 0);
}

bool xdotoolDrag(const QStringList &arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

class DraggableWebViewOnX11 : public WebEngineChildSuite {
protected:
    void SetUp() override {
        WebEngineChildSuite::SetUp();
        if (HasFatalFailure())
            return;
        view.emplace();
        view->setPage(harness->page.get());
        ASSERT_TRUE(harness->load(webFixture(QStringLiteral("drag.html"))));
        view->setGeometry(200, 200, 480, 320);
        view->show();
        // Managed, with its decorations known.
        ASSERT_TRUE(waitFor([&] { return decorations() > 0 && place(); }));
    }
    void TearDown() override {
        view.reset();
        harness.reset();
    }

    int decorations() const { return view->geometry().top() - view->frameGeometry().top(); }
    // Where the X server has the window now; Qt hears of a move only once it has ended.
    std::optional<QRectF> place() { return x11->frameOf(xcb_window_t(view->winId())); }

    // Presses `below` pixels under the frame's top and drags down and right, up to `steps` steps
    // of 10 pixels while the window has not moved; whether it moved. A move shows within a step
    // or two; a loaded machine may take more before the window manager follows.
    bool dragFrom(int below, int steps) {
        const QRectF start = place().value_or(QRectF());
        const int x = int(start.center().x());
        const int y = int(start.top()) - decorations() + below;
        const int pressesBefore = presses();
        EXPECT_TRUE(xdotoolDrag({"mousemove", QString::number(x), QString::number(y)}));
        EXPECT_TRUE(xdotoolDrag({"mousedown", "1"}));
        EXPECT_TRUE(waitFor([&] { return presses() == pressesBefore + 1; })) << "the page never saw the press";
        bool moved = false;
        for (int step = 1; step <= steps && !moved; ++step) {
            EXPECT_TRUE(xdotoolDrag({"mousemove", QString::number(x + 10 * step), QString::number(y + 10 * step)}));
            moved = waitFor([&] { return place() && place()->topLeft() != start.topLeft(); }, 500);
        }
        EXPECT_TRUE(xdotoolDrag({"mouseup", "1"}));
        return moved;
    }
    // Enough for a slow window manager to follow; enough to see a window stay.
    static constexpr int movingSteps = 20;
    static constexpr int stillSteps = 5;

    int presses() { return harness->evaluated(QStringLiteral("window.presses")).toInt(); }

    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    std::optional<DraggableWebView> view;
};
TESTSUPPORT_CHILD_CASES("DraggableWebViewOnX11.*");

TEST_F(DraggableWebViewOnX11, ADragFromTheTopBandMovesTheWindowAndOneLowerDownDoesNot) {
    EXPECT_FALSE(dragFrom(60, stillSteps));
    EXPECT_FALSE(view->dragShouldRepositionWindow());
    EXPECT_TRUE(dragFrom(40, movingSteps));
    EXPECT_EQ(presses(), 2);
}

TEST_F(DraggableWebViewOnX11, AfterADragFromTheTopALowerDragDoesNotMoveTheWindow) {
    ASSERT_TRUE(dragFrom(40, movingSteps));
    EXPECT_FALSE(dragFrom(120, stillSteps));
    EXPECT_FALSE(view->dragShouldRepositionWindow());
}

}  // namespace
