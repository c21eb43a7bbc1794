#include "Orthova_for_Desktop/Underlines/UnderlineWindow.h"
#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/OverlayWindows/OverlaySurface.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "ScreenOverlay/OverlayAreaReporter.h"
#include "ScreenOverlay/ScreenOverlay.h"
#include "support/ChildProcess.h"
#include "support/ChildSuite.h"
#include "support/HostWindow.h"
#include "support/RequiredPrograms.h"
#include "support/WaitFor.h"
#include "support/X11Shape.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Orthova;
using namespace TestSupport;

namespace {

xcb_connection_t *connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> own(Reply *reply) {
    return {reply, &std::free};
}

xcb_atom_t atom(const char *name) {
    const auto reply =
        own(xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QList<xcb_window_t> windowsProperty(const char *name) {
    const auto reply = own(xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, root(), atom(name), XCB_ATOM_WINDOW, 0, 1024), nullptr));
    QList<xcb_window_t> windows;
    if (!reply)
        return windows;
    const auto *values = static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
    for (int index = 0; index < xcb_get_property_value_length(reply.get()) / 4; ++index)
        windows.append(values[index]);
    return windows;
}

xcb_window_t activeWindow() {
    const QList<xcb_window_t> active = windowsProperty("_NET_ACTIVE_WINDOW");
    return active.isEmpty() ? XCB_NONE : active.first();
}

// The window's client area in root coordinates.
QRect rootGeometry(xcb_window_t window) {
    const auto geometry = own(xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr));
    const auto position = own(xcb_translate_coordinates_reply(
        connection(), xcb_translate_coordinates(connection(), window, root(), 0, 0), nullptr));
    if (!geometry || !position)
        return {};
    return QRect(position->dst_x, position->dst_y, geometry->width, geometry->height);
}

QRegion boundingShape(xcb_window_t window) { return TestSupport::boundingShape(connection(), window); }

bool isViewable(xcb_window_t window) {
    const auto attributes =
        own(xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool isOverrideRedirect(xcb_window_t window) {
    const auto attributes =
        own(xcb_get_window_attributes_reply(connection(), xcb_get_window_attributes(connection(), window), nullptr));
    return attributes && attributes->override_redirect;
}

// Whether the window tells the window manager to hand it the keyboard when it sees fit.
bool asksForTheFocus(xcb_window_t window) {
    const auto reply = own(xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, window, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!reply)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom("WM_TAKE_FOCUS")) != atoms + count;
}

bool xdotool(const QStringList &arguments) { return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0; }

class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};

// The host started and active, its field and an underline under the field's first word
// (primary screen at (0, 0)).
struct ActiveHost {
    HostWindow host;
    xcb_window_t window = XCB_NONE;
    QRect field;
    Underline underline;

    void start() {
        ASSERT_TRUE(host.start());
        window = xcb_window_t(host.windowId());
        ASSERT_TRUE(waitFor([&] { return activeWindow() == window; })) << "the host never became active";
        field = rootGeometry(window);
        ASSERT_FALSE(field.isEmpty());
        underline = {QStringLiteral("a"), RuleType::spelling, QRectF(field.x() + 4, field.y() + 8, 60, 20)};
    }
};

// Under Xvfb with openbox and no compositing manager.
using OverlayUnderX11 = ChildSuite;
TESTSUPPORT_CHILD_CASES("OverlayUnderX11.*");

TEST_F(OverlayUnderX11, TheOverlayDrawsOverTheHostWithoutTakingFocusOrClicks) {
    ActiveHost active;
    ASSERT_NO_FATAL_FAILURE(active.start());
    const xcb_window_t hostWindow = active.window;
    const Underline underline = active.underline;
    UnderlineWindow overlay(QGuiApplication::primaryScreen()->geometry());
    PressCounter presses;
    overlay.installEventFilter(&presses);
    overlay.setContent({underline}, {});
    overlay.show();
    const auto overlayWindow = xcb_window_t(overlay.winId());
    ASSERT_TRUE(waitFor([&] { return isViewable(overlayWindow); }));
    EXPECT_TRUE(isOverrideRedirect(overlayWindow));

    // Shown without taking the focus.
    QCoreApplication::processEvents();
    EXPECT_EQ(activeWindow(), hostWindow);

    // Without a compositor only the strip is shown at all.
    EXPECT_EQ(boundingShape(overlayWindow), overlay.stripRegion());

    // A click on the underline reaches the host, not the overlay.
    const QPoint onUnderline = underline.strip().center().toPoint();
    ASSERT_TRUE(xdotool(
        {"mousemove", "--sync", QString::number(onUnderline.x()), QString::number(onUnderline.y()), "click", "1"}));
    EXPECT_FALSE(waitFor([&] { return presses.presses > 0; }, 1000)) << "the overlay took the click";
    EXPECT_EQ(activeWindow(), hostWindow);

    // The raised host stays below the overlay.
    ASSERT_TRUE(xdotool({"windowraise", QString::number(hostWindow)}));
    ASSERT_TRUE(waitFor([&] { return isStackedAbove(connection(), overlayWindow, hostWindow); }))
        << "the host covers the overlay";
}

// On X11 the floating windows stay managed; on XWayland they bypass the window manager, which
// would centre, grow or frame them, and the overlay covers only its strips. Neither asks for the
// focus.
TEST_F(OverlayUnderX11, OnXWaylandTheProgramsWindowsBypassTheManagerAndStayWhereTheyArePut) {
    ActiveHost active;
    ASSERT_NO_FATAL_FAILURE(active.start());
    const xcb_window_t hostWindow = active.window;
    const QRect field = active.field;
    const Underline underline = active.underline;

    QWidget managed;
    Platform::makeFloatingWindow(managed, false);
    managed.setGeometry(field.right() - 40, field.y() + 10, 28, 28);
    managed.show();
    const auto managedWindow = xcb_window_t(managed.winId());
    ASSERT_TRUE(waitFor([&] { return windowsProperty("_NET_CLIENT_LIST").contains(managedWindow); }));
    EXPECT_FALSE(asksForTheFocus(managedWindow));
    managed.hide();

    const Platform::ScopedService<Platform::OverlaySurface> xwayland(Platform::OverlaySurface::slot(),
                                                                     Platform::OverlaySurface::makeXWayland());
    UnderlineWindow overlay(QGuiApplication::primaryScreen()->geometry());
    overlay.setContent({underline}, {});
    overlay.show();
    QWidget button;
    Platform::makeFloatingWindow(button, false);
    button.setGeometry(field.right() - 40, field.y() + 10, 28, 28);
    button.show();
    const struct {
        const char *name;
        xcb_window_t window;
        QRect where;
    } placed[] = {{"overlay", xcb_window_t(overlay.winId()), underline.strip().toAlignedRect()},
                  {"floating window", xcb_window_t(button.winId()), button.geometry()}};
    for (const auto &window : placed) {
        SCOPED_TRACE(window.name);
        EXPECT_TRUE(waitFor([&] { return rootGeometry(window.window) == window.where; }))
            << rootGeometry(window.window).x() << "," << rootGeometry(window.window).y() << " "
            << rootGeometry(window.window).width() << "x" << rootGeometry(window.window).height();
        EXPECT_TRUE(isOverrideRedirect(window.window));
        EXPECT_FALSE(asksForTheFocus(window.window));
        EXPECT_FALSE(windowsProperty("_NET_CLIENT_LIST").contains(window.window));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(activeWindow(), hostWindow);
}

// A pill-shaped button, rounded to half its height.
class OverlayX11PillView : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
    }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

TEST_F(OverlayUnderX11, TheOverlayHostShowsOnlyWhatItPaintsInItsReportedAreasWithoutACompositor) {
    ScreenOverlay::ScreenOverlay host;
    ScreenOverlay::OverlayAreaReporter *reporter = nullptr;
    OverlayX11PillView *pill = nullptr;
    host.start(QStringLiteral("Orthova"), nullptr, nullptr, [&](const ScreenOverlay::OverlayScreenContext &) {
        auto *view = new QWidget;
        pill = new OverlayX11PillView(view);
        pill->setGeometry(40, 60, 120, 30);
        reporter = new ScreenOverlay::OverlayAreaReporter(pill);
        return view;
    });
    host.requestPresent();
    QWidget *window = host.window(QGuiApplication::primaryScreen()->name());
    ASSERT_TRUE(window);
    const auto id = xcb_window_t(window->winId());
    ASSERT_TRUE(waitFor([&] { return isViewable(id); }));
    const QRect area(40, 60, 120, 30);
    ASSERT_TRUE(waitFor([&] {
        const QRegion shape = boundingShape(id);
        return !shape.isEmpty() && area.contains(shape.boundingRect()) && shape.contains(area.center());
    })) << "a translucent window without a compositor must not cover the desktop";
    const QRegion shape = boundingShape(id);
    for (const QPoint corner : {area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight()})
        EXPECT_FALSE(shape.contains(corner)) << "the pill's corner " << corner.x() << "," << corner.y() << " is shown";

    // The painted pill still takes the click.
    const QPoint centre = window->mapToGlobal(area.center());
    ASSERT_TRUE(
        xdotool({"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y()), "click", "1"}));
    EXPECT_TRUE(waitFor([&] { return pill->presses > 0; })) << "the pill took no click";

    reporter->setVisible(false);
    EXPECT_TRUE(waitFor([&] { return boundingShape(id).isEmpty(); }));
}

// A compositing manager that runs before the overlays are first shown: nothing shapes them to
// what they paint, so a manager's frame around one would take every click over it.
// Override-redirect overlays stack above the program's own managed windows (the floating
// widget, the card): one shown before its owner sets a region must not take their pointer.
TEST_F(OverlayUnderX11, AnOverlayTakesNoPointerBeforeItsOwnerGivesItARegion) {
    QWidget overlay;
    overlay.setGeometry(QGuiApplication::primaryScreen()->geometry());
    Platform::makeOverlayWindow(overlay);
    overlay.show();
    const auto window = xcb_window_t(overlay.winId());
    ASSERT_TRUE(waitFor([&] { return isViewable(window); }));
    EXPECT_EQ(inputShape(connection(), window), QRegion());
}

TEST_F(OverlayUnderX11, UnderACompositingManagerStartedFirstNoOverlayIsFramedOrTakesTheClicks) {
    if (!requirePrograms({QStringLiteral("xcompmgr")}))
        return;
    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted(10000)) << compositor.errorString().toStdString();
    ASSERT_TRUE(waitFor([] { return Platform::hasCompositingManager(); }, 20000)) << "xcompmgr did not start";
    ActiveHost active;
    ASSERT_NO_FATAL_FAILURE(active.start());
    const xcb_window_t hostWindow = active.window;
    const Underline underline = active.underline;
    UnderlineWindow underlines(QGuiApplication::primaryScreen()->geometry());
    PressCounter presses;
    underlines.installEventFilter(&presses);
    underlines.setContent({underline}, {});
    underlines.show();
    ScreenOverlay::ScreenOverlay screenOverlay;
    const QRect area(40, 60, 120, 30);
    screenOverlay.start(QStringLiteral("Orthova"), nullptr, nullptr, [&](const ScreenOverlay::OverlayScreenContext &) {
        auto *view = new QWidget;
        auto *pill = new OverlayX11PillView(view);
        pill->setGeometry(area);
        new ScreenOverlay::OverlayAreaReporter(pill);
        return view;
    });
    screenOverlay.requestPresent();
    QWidget *hostOverlay = screenOverlay.window(QGuiApplication::primaryScreen()->name());
    ASSERT_TRUE(hostOverlay);
    const struct {
        const char *name;
        xcb_window_t window;
        QRegion input;
    } overlays[] = {{"underlines", xcb_window_t(underlines.winId()), QRegion()},
                    {"overlay host", xcb_window_t(hostOverlay->winId()), QRegion(area)}};
    for (const auto &overlay : overlays) {
        SCOPED_TRACE(overlay.name);
        ASSERT_TRUE(waitFor([&] { return isViewable(overlay.window); }));
        EXPECT_TRUE(isOverrideRedirect(overlay.window));
        EXPECT_EQ(topLevelOf(connection(), overlay.window), overlay.window) << "the window manager framed it";
        EXPECT_TRUE(waitFor([&] { return inputShape(connection(), overlay.window) == overlay.input; }));
        EXPECT_TRUE(isStackedAbove(connection(), overlay.window, hostWindow));
    }
    const QPoint onUnderline = underline.strip().center().toPoint();
    ASSERT_TRUE(xdotool(
        {"mousemove", "--sync", QString::number(onUnderline.x()), QString::number(onUnderline.y()), "click", "1"}));
    EXPECT_FALSE(waitFor([&] { return presses.presses > 0; }, 1000)) << "the overlay took the click";
    EXPECT_EQ(activeWindow(), hostWindow);
    stopProcess(compositor);
}

TEST(OverlayX11, DrawsOverAHostUnderXvfbAndOpenbox) {
    if (!requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox"), QStringLiteral("xdotool")}))
        return;
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("OverlayUnderX11")), 0);
}

}  // namespace
