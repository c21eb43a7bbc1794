#include "Platform/Configuration/Configuration.h"
#include "Platform/Overlay/OverlayWindow.h"
#include "Platform/Overlay/Wayland/LayerShellOverlaySurface.h"
#include "Platform/Services/ServiceSlot.h"
#include "Platform/Wayland/WaylandConnection.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"
#include "support/WaylandPointer.h"

#include <QPainter>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::grabWaylandScreen;
using TestSupport::waitFor;
using TestSupport::WaylandPointer;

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

class LayerShellOverlay : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        ChildSuite::SetUp();
        if (IsSkipped())
            return;
        display = Configuration::shared()->waylandDisplay();
        connection = WaylandConnection::open(display);
        ASSERT_TRUE(connection);
        surface = LayerShellOverlaySurface::create(connection, OverlaySurface::makeXWayland(false));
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
// its events there, in global coordinates, and elsewhere it hears nothing.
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

    QSignalSpy events(surface.get(), &LayerShellOverlaySurface::pointerEvent);
    WaylandPointer pointer(display, output.size());
    ASSERT_TRUE(pointer.isOpen());
    pointer.moveTo({400, 500});
    pointer.click({420, 520});
    connection->roundtrip();
    QCoreApplication::processEvents();
    EXPECT_TRUE(events.isEmpty()) << "nothing outside the region";

    pointer.moveTo({110, 190});
    ASSERT_TRUE(waitFor([&] { return surface->pointerOnOverlay().has_value(); }));
    EXPECT_EQ(*surface->pointerOnOverlay(), QPointF(110, 190));
    pointer.click({120, 195});
    ASSERT_TRUE(waitFor([&] {
        return std::any_of(events.begin(), events.end(), [](const QList<QVariant> &each) {
            return each.front().value<GlobalEvent>().type == GlobalEvent::leftMouseUp;
        });
    }));
    QList<uint32_t> types;
    for (const QList<QVariant> &each : events)
        types << each.front().value<GlobalEvent>().type;
    EXPECT_TRUE(types.contains(GlobalEvent::leftMouseDown));
    const auto press = std::find_if(events.begin(), events.end(), [](const QList<QVariant> &each) {
        return each.front().value<GlobalEvent>().type == GlobalEvent::leftMouseDown;
    });
    ASSERT_NE(press, events.end());
    EXPECT_EQ(press->front().value<GlobalEvent>().location, QPointF(120, 195));

    pointer.moveTo({120, 260});
    EXPECT_TRUE(waitFor([&] { return !surface->pointerOnOverlay(); })) << "the pointer left the region";
}
