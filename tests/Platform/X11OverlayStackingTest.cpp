// Our windows that bypass the window manager stay above a top-level the manager raises over them.
#include "Orthova_for_Desktop/X11Probes.h"
#include "Platform/OverlayWindows/OverlaySurface.h"
#include "Platform/OverlayWindows/X11/X11OverlayStacking.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Platform;
using namespace TestSupport;

namespace {

TEST(OverlayStackingSession, UnderXvfbWithOpenbox) {
    if (!requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("OverlayStackingUnderX11")), 0);
}

// Counts the left button presses it is given.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton)
            ++presses;
    }
};

class OverlayStackingUnderX11 : public ChildSuite {
protected:
    void SetUp() override {
        connection = XcbConnection::open();
        ASSERT_TRUE(connection);
        X11OverlayStacking::start(connection, &owner);
        // A card as on XWayland: it bypasses the window manager.
        surface->makeFloating(card, false);
        card.setGeometry(300, 200, 240, 240);
    }

    // The root's mapped children, bottom to top, and whether the card is the topmost.
    bool cardOnTop() {
        const std::vector<xcb_window_t> stack = connection->mappedChildren(connection->root());
        return !stack.empty() && stack.back() == xcb_window_t(card.winId());
    }

    // A frame as a window manager makes one for a client: a child of the root that the manager
    // stacks itself (no redirection applies to it), marked as managed (WM_STATE), over the card.
    // Unmarked, another program's popup.
    xcb_window_t mapTopLevel(bool managed) {
        xcb_connection_t *x11 = connection->connection();
        const xcb_window_t frame = xcb_generate_id(x11);
        const uint32_t values[] = {1};
        xcb_create_window(x11, XCB_COPY_FROM_PARENT, frame, connection->root(), 200, 100, 500, 400, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        const uint32_t normalState[] = {1, XCB_NONE};
        const xcb_atom_t wmState = connection->atom("WM_STATE");
        if (managed)
            xcb_change_property(x11, XCB_PROP_MODE_REPLACE, frame, wmState, wmState, 32, 2, normalState);
        xcb_map_window(x11, frame);
        connection->flush();
        return frame;
    }

    std::shared_ptr<XcbConnection> connection;
    QObject owner;
    std::shared_ptr<OverlaySurface> surface = OverlaySurface::makeXWayland();
    PressCounter card;
};
TESTSUPPORT_CHILD_CASES("OverlayStackingUnderX11.*");

TEST_F(OverlayStackingUnderX11, ACardStaysAboveAFrameTheManagerRaisesAndTakesTheClick) {
    ASSERT_TRUE(X11Probes::shown(card));
    // Mapped, the frame lies above every sibling.
    const xcb_window_t frame = mapTopLevel(true);
    EXPECT_TRUE(waitFor([&] { return cardOnTop(); }));

    // Raised again, as its manager does on a click in it.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection->connection(), frame, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    connection->flush();
    EXPECT_TRUE(waitFor([&] { return cardOnTop(); }));

    const QPoint centre = card.geometry().center();
    X11Probes::run(QStringLiteral("xdotool"),
                   {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitFor([&] { return card.presses == 1; }));
}

// Another program's window that bypasses the manager too stays above ours: two programs that keep
// theirs on top do not take turns.
TEST_F(OverlayStackingUnderX11, AnotherProgramsUnmanagedWindowStaysAbove) {
    ASSERT_TRUE(X11Probes::shown(card));
    const xcb_window_t popup = mapTopLevel(false);
    // The reply comes after the map notice, and the pump runs on the next turn of the loop.
    ASSERT_TRUE(connection->isViewable(popup));
    QCoreApplication::processEvents();
    const std::vector<xcb_window_t> stack = connection->mappedChildren(connection->root());
    ASSERT_FALSE(stack.empty());
    EXPECT_EQ(stack.back(), popup);
}

}  // namespace
