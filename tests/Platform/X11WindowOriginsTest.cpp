// Where a process's X11 windows lie, through a window manager's frames at any depth.
#include "Platform/Accessibility/X11/X11WindowOrigins.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <vector>

using namespace Platform;
using TestSupport::waitFor;

namespace {

TEST(X11WindowOrigins, WithoutADisplayNoWindowIsKnown) {
    EXPECT_EQ(X11WindowOrigins(nullptr).toplevelGeometry(::getpid(), QString()), std::nullopt);
}

// This program's own windows, managed by openbox.
class WindowOriginsUnderX11 : public TestSupport::ChildSuite {
protected:
    std::shared_ptr<XcbConnection> x11 = XcbConnection::open();
    X11WindowOrigins origins{x11};
    const pid_t self = ::getpid();

    std::optional<QPointF> origin(const QString &title) {
        const std::optional<ToplevelGeometry> geometry = origins.toplevelGeometry(self, title);
        return geometry ? std::optional(geometry->windowGeometry.topLeft()) : std::nullopt;
    }

    // A window of this connection that no manager touches, mapped, under `parent`.
    xcb_window_t window(xcb_window_t parent, QRect rect) {
        xcb_connection_t *connection = x11->connection();
        const xcb_window_t id = xcb_generate_id(connection);
        const uint32_t overrideRedirect = 1;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, parent, int16_t(rect.x()), int16_t(rect.y()),
                          uint16_t(rect.width()), uint16_t(rect.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_map_window(connection, id);
        made.push_back(id);
        return id;
    }
    void setCardinals(xcb_window_t window, const char *property, xcb_atom_t type, std::vector<uint32_t> values) {
        xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, window, x11->atom(property), type, 32,
                            uint32_t(values.size()), values.data());
    }
    // A window of the manager's (here pid 1's, since this process makes it).
    xcb_window_t frame(xcb_window_t parent, QRect rect) {
        const xcb_window_t id = window(parent, rect);
        setCardinals(id, "_NET_WM_PID", XCB_ATOM_CARDINAL, {1});
        return id;
    }
    // What a window manager marks its clients with, and the owner a client names.
    xcb_window_t client(xcb_window_t parent, QRect rect, pid_t pid) {
        const xcb_window_t id = window(parent, rect);
        setCardinals(id, "WM_STATE", x11->atom("WM_STATE"), {1, XCB_NONE});
        setCardinals(id, "_NET_WM_PID", XCB_ATOM_CARDINAL, {uint32_t(pid)});
        x11->flush();
        return id;
    }

    void TearDown() override {
        if (!x11)
            return;
        for (const xcb_window_t id : made)
            xcb_destroy_window(x11->connection(), id);
        x11->flush();
    }

    std::vector<xcb_window_t> made;
};
TESTSUPPORT_CHILD_CASES("WindowOriginsUnderX11.*");

TEST_F(WindowOriginsUnderX11, TheTitledWindowElseTheTopmostOfTheProcessOnlyWhileShown) {
    EXPECT_EQ(origin(QString()), std::nullopt) << "no window shown yet";
    QWindow first, second;
    first.setTitle(QStringLiteral("First"));
    second.setTitle(QStringLiteral("Second"));
    first.setGeometry(100, 120, 320, 200);
    second.setGeometry(500, 300, 240, 180);
    first.show();
    second.show();
    second.raise();
    // The window manager places each client inside its frame: the origin is the client's.
    ASSERT_TRUE(waitFor(
        [&] {
            return origin(QStringLiteral("First")) == QPointF(first.geometry().topLeft()) &&
                   origin(QStringLiteral("Second")) == QPointF(second.geometry().topLeft());
        },
        30000))
        << first.geometry().topLeft().x() << "," << first.geometry().topLeft().y();
    EXPECT_EQ(origin(QStringLiteral("No such title")), origin(QStringLiteral("Second"))) << "the topmost";
    EXPECT_EQ(origins.toplevelGeometry(1, QString()), std::nullopt) << "another process owns none of them";

    second.hide();
    first.hide();
    EXPECT_TRUE(waitFor([&] { return origin(QString()) == std::nullopt; }));
}

// Frames as managers make them: KWin's frame holds a wrapper that holds the client; weston's
// frame puts its shadow margin around the client.
TEST_F(WindowOriginsUnderX11, ClientsAreFoundAtAnyDepthAndLieWhereTheServerPutsThem) {
    ASSERT_TRUE(x11);
    const pid_t other = self + 1;
    const xcb_window_t kwinFrame = frame(x11->root(), QRect(40, 30, 300, 240));
    const xcb_window_t wrapper = frame(kwinFrame, QRect(4, 29, 292, 207));
    client(wrapper, QRect(0, 0, 292, 207), self);
    const xcb_window_t westonFrame = frame(x11->root(), QRect(400, 50, 376, 337));
    const xcb_window_t shadowed = client(westonFrame, QRect(38, 59, 300, 240), other);
    // A client that draws its own shadows inside its window.
    setCardinals(shadowed, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {26, 26, 23, 29});
    x11->flush();

    EXPECT_TRUE(waitFor([&] {
        return origins.toplevelGeometry(self, QString()) ==
               ToplevelGeometry{QRectF(44, 59, 292, 207), QRectF(44, 59, 292, 207), false};
    })) << "three levels down";
    EXPECT_EQ(origins.toplevelGeometry(other, QString()),
              (ToplevelGeometry{QRectF(464, 132, 248, 188), QRectF(438, 109, 300, 240), true}))
        << "inside the frame's margin, less the client's own shadows";
    EXPECT_EQ(origins.toplevelGeometry(self + 2, QString()), std::nullopt);
}

TEST(X11WindowOrigins, FindsWindowsUnderXvfbWithOpenbox) {
    if (!TestSupport::requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox")}))
        return;
    EXPECT_EQ(TestSupport::runSuiteUnderXvfb(QStringLiteral("WindowOriginsUnderX11")), 0);
}

}  // namespace
