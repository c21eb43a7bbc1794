#include "Platform/Configuration/Configuration.h"
#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"
#include "Platform/GlobalEvents/Wayland/WaylandGlobalEvents.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/OverlayWindows/Wayland/LayerShellOverlaySurface.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Wayland/WaylandConnection.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/NestedCompositor.h"
#include "support/WaitFor.h"
#include "support/WaylandScreen.h"

#include <QPainter>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::grabWaylandScreen;
using TestSupport::waitFor;

namespace {
// Paints red bars where asked, and nothing else, as the underline window does.
class Bars : public QWidget {
public:
    QList<QRect> bars;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        for (const QRect &bar : bars)
            painter.fillRect(bar, Qt::red);
    }
};

bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// Every pixel of the rectangle red, and none of its frame one pixel around it.
bool showsBarExactly(const QImage &screen, const QRect &bar) {
    if (screen.isNull())
        return false;
    for (int y = bar.top() - 1; y <= bar.bottom() + 1; ++y) {
        for (int x = bar.left() - 1; x <= bar.right() + 1; ++x) {
            if (isRed(screen.pixel(x, y)) != bar.contains(x, y))
                return false;
        }
    }
    return true;
}

bool showsNoRed(const QImage &screen, const QRect &area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isRed(screen.pixel(x, y)))
                return false;
    return !screen.isNull();
}
}  // namespace

// The sway session's cases of the platform, in one session: the layer shell's overlays and the
// paste into native windows.
TEST(WaylandSwaySession, LayerShellOverlaysAndPastesIntoNativeWindows) {
    if (!TestSupport::requireWaylandSessionPrograms(TestSupport::WaylandCompositor::sway) ||
        !TestSupport::requirePrograms(
            {QStringLiteral("grim"), QStringLiteral("swaymsg"), QStringLiteral("wl-copy"), QStringLiteral("wl-paste")}))
        return;
    EXPECT_EQ(TestSupport::runInWaylandSession(QStringLiteral("LayerShellOverlay.*:DataControlPasteSession.*"), 180000,
                                               TestSupport::WaylandCompositor::sway),
              0);
}

TESTSUPPORT_CHILD_CASES("LayerShellOverlay.*");

class LayerShellOverlay : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        display = Configuration::shared()->waylandDisplay();
        connection = WaylandConnection::open(display);
        ASSERT_TRUE(connection);
        surface = LayerShellOverlaySurface::create(connection, OverlaySurface::makeXWayland());
        ASSERT_TRUE(surface);
        installed.emplace(OverlaySurface::slot(), surface);
        ASSERT_FALSE(connection->outputs().empty());
        output = connection->outputs().front().logical;
    }

    QString display;
    std::shared_ptr<WaylandConnection> connection;
    std::shared_ptr<LayerShellOverlaySurface> surface;
    std::optional<ScopedService<OverlaySurface>> installed;
    QRect output;
};

// The overlay's paint reaches the screen where the widget lies, to the pixel, above what lies
// below; a change of its content is drawn again, and what it left is clear.
TEST_F(LayerShellOverlay, DrawsTheWidgetOnTheOutputToThePixelAndRedrawsWhatChanged) {
    Bars overlay;
    makeOverlayWindow(overlay);
    overlay.setGeometry(output);
    overlay.bars = {QRect(100, 200, 40, 2)};
    overlay.show();
    EXPECT_TRUE(waitFor([&] { return showsBarExactly(grabWaylandScreen(display), QRect(100, 200, 40, 2)); }))
        << "the bar is drawn where the widget has it";

    const QRect moved(300, 420, 60, 2);
    overlay.bars = {moved};
    redrawOverlay(overlay, QRegion(QRect(100, 200, 40, 2)) + moved);
    EXPECT_TRUE(waitFor([&] {
        const QImage screen = grabWaylandScreen(display);
        return showsBarExactly(screen, moved) && showsNoRed(screen, QRect(90, 190, 60, 20));
    }));

    overlay.hide();
    EXPECT_TRUE(waitFor([&] { return showsNoRed(grabWaylandScreen(display), output); }));
}

// The pointer reaches the overlay over its input region only: moves, presses and the leave are
// its events there, in global coordinates, which the global input hands on; elsewhere it hears
// nothing, and the mouse is where the rest of the global input says.
TEST_F(LayerShellOverlay, TakesThePointerOverItsInputRegionOnly) {
    Bars overlay;
    makeOverlayWindow(overlay);
    overlay.setGeometry(output);
    overlay.bars = {QRect(100, 200, 40, 2)};
    overlay.show();
    ASSERT_TRUE(waitFor([&] { return showsBarExactly(grabWaylandScreen(display), QRect(100, 200, 40, 2)); }));
    ASSERT_TRUE(overlay.windowHandle());
    setInputRegion(*overlay.windowHandle(), QRegion(100, 186, 40, 16));
    connection->roundtrip();

    const auto xwayland = std::make_shared<SimulatedGlobalEvents>();
    xwayland->setMouseLocation({5, 5});
    WaylandGlobalEvents input(xwayland, surface);
    QList<GlobalEvent> events;
    ASSERT_TRUE(input.addGlobalMonitor(~uint64_t(0), [&](const GlobalEvent &event) { events.append(event); }));
    TestSupport::NestedSeat seat(qEnvironmentVariable("TEST_OUTER_DISPLAY"));
    ASSERT_TRUE(seat.isOpen());
    seat.click({420, 520});
    connection->roundtrip();
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.isEmpty()) << "nothing outside the region";
    EXPECT_EQ(input.mouseLocation(), QPointF(5, 5));

    seat.moveTo({110, 190});
    ASSERT_TRUE(waitFor([&] { return input.mouseLocation() == QPointF(110, 190); }));
    seat.click({120, 195});
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(events.begin(), events.end(),
                           [](const GlobalEvent &event) { return event.type == GlobalEvent::leftMouseUp; });
    }));
    const auto press = std::find_if(events.begin(), events.end(),
                                    [](const GlobalEvent &event) { return event.type == GlobalEvent::leftMouseDown; });
    ASSERT_NE(press, events.end());
    EXPECT_EQ(press->location, QPointF(120, 195));

    seat.moveTo({120, 260});
    EXPECT_TRUE(waitFor([&] { return !surface->pointerOnOverlay(); })) << "the pointer left the region";
    EXPECT_EQ(input.mouseLocation(), QPointF(5, 5));
}

// An output that comes takes the overlay of a widget on it, beside the first one's; a widget
// that moves to another output takes its overlay along and leaves nothing behind.
TEST_F(LayerShellOverlay, EachOutputTakesTheOverlaysOfTheWidgetsOnIt) {
    const auto swaymsg = [](const QStringList &arguments) {
        QProcess message;
        message.start(QStringLiteral("swaymsg"), arguments);
        return message.waitForFinished(10000) && message.exitCode() == 0;
    };
    const std::size_t before = connection->outputs().size();
    ASSERT_TRUE(swaymsg({QStringLiteral("create_output")}));
    ASSERT_TRUE(waitFor([&] {
        return connection->outputs().size() == before + 1 && !connection->outputs().back().logical.isEmpty() &&
               !connection->outputs().back().name.isEmpty();
    }));
    const WaylandOutput added = connection->outputs().back();
    // The session puts every output at the origin: this one goes beside the first.
    ASSERT_TRUE(swaymsg({QStringLiteral("output"), added.name, QStringLiteral("position"),
                         QString::number(output.right() + 1), QStringLiteral("0")}));
    ASSERT_TRUE(waitFor([&] { return connection->outputs().back().logical.left() == output.right() + 1; }));
    const QRect second = connection->outputs().back().logical;

    Bars first;
    Bars other;
    for (Bars *widget : {&first, &other}) {
        makeOverlayWindow(*widget);
        widget->bars = {QRect(50, 60, 30, 2)};
    }
    first.setGeometry(output);
    other.setGeometry(second);
    first.show();
    other.show();
    const QRect onSecond = QRect(50, 60, 30, 2).translated(second.topLeft());
    ASSERT_TRUE(waitFor([&] {
        const QImage screen = grabWaylandScreen(display);
        return showsBarExactly(screen, QRect(50, 60, 30, 2)) && showsBarExactly(screen, onSecond);
    })) << "one bar on each output";

    // A widget moved onto another output has its overlay there, and only there.
    other.setGeometry(output);
    other.bars = {QRect(50, 90, 30, 2)};
    redrawOverlay(other, other.rect());
    EXPECT_TRUE(waitFor([&] {
        const QImage screen = grabWaylandScreen(display);
        return showsBarExactly(screen, QRect(50, 90, 30, 2)) && showsNoRed(screen, onSecond.adjusted(-5, -5, 5, 5));
    }));
    EXPECT_TRUE(connection->isAlive());
}
