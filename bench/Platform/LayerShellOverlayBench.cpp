// The layer shell's overlay on the compositor of the session (WAYLAND_DISPLAY, a wlroots one):
// one underline drawn again, the widget's paint into shared memory, its damage and the commit
// (the compositor's release of the buffer is waited for outside the timing).
//   scripts/with-sway build/bench/LayerShellOverlayBench
#include "Platform/Configuration/Configuration.h"
#include "Platform/OverlayWindows/OverlayWindow.h"
#include "Platform/OverlayWindows/Wayland/LayerShellOverlaySurface.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Wayland/WaylandConnection.h"
#include "bench/support/RunBenchmarks.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdio>

using namespace Platform;

namespace {

std::shared_ptr<WaylandConnection> connection;

// One spelling underline's strip, as the underline window paints it.
class OneUnderline : public QWidget {
public:
    QRect strip{200, 300, 48, 2};

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillRect(strip, QColor(0xd3, 0x2f, 0x2f));
    }
};

void BM_LayerSurfacePaintsOneUnderline(benchmark::State &state) {
    const std::shared_ptr<LayerShellOverlaySurface> surface =
        LayerShellOverlaySurface::create(connection, OverlaySurface::makeXWayland());
    if (!surface || connection->outputs().empty()) {
        state.SkipWithError("no layer shell or no output");
        return;
    }
    const ScopedService<OverlaySurface> installed(OverlaySurface::slot(), surface);
    OneUnderline overlay;
    makeOverlayWindow(overlay);
    overlay.setGeometry(connection->outputs().front().logical);
    overlay.show();
    connection->roundtrip();
    QCoreApplication::processEvents();
    int moved = 0;
    for (auto _ : state) {
        const QRect before = overlay.strip;
        overlay.strip.moveLeft(200 + (++moved % 2) * 60);
        redrawOverlay(overlay, QRegion(before) + overlay.strip);
        state.PauseTiming();
        connection->roundtrip();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayerSurfacePaintsOneUnderline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    // The overlay's widget lives on XWayland, as the program's do.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    connection = WaylandConnection::open(Configuration::shared()->waylandDisplay());
    if (!connection || !connection->layerShell()) {
        std::fputs("LayerShellOverlayBench: no compositor with a layer shell; run it under scripts/with-sway\n",
                   stderr);
        return 1;
    }
    return runBenchmarks(argc, argv);
}
