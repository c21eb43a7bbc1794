// KWin's windows through our script, against the KWin of the session: how fresh an origin is
// (from a pointer step that drags a native window by its title bar to the moved geometry at the
// program), and the lookup a check makes for a native window's origin.
//   scripts/with-kwin build/bench/KWinWindowsBench
#include "Platform/Accessibility/Wayland/KWinScriptWindows.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdio>
#include <cstdlib>

using namespace Platform;

namespace {

std::shared_ptr<KWinScriptWindows> kwin;
pid_t windowPid = 0;
xcb_connection_t *outer = nullptr;

std::optional<QRectF> windowGeometry() {
    const std::optional<ToplevelGeometry> geometry = kwin->toplevelGeometry(windowPid, QString());
    return geometry ? std::optional(geometry->windowGeometry) : std::nullopt;
}

// Whether it came in time, the events of the bus handled meanwhile.
template <typename Condition>
bool waitFor(Condition condition, int timeoutMs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

void fakeInput(uint8_t type, uint8_t detail, QPoint at = {}) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(outer)).data->root;
    xcb_test_fake_input(outer, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root : XCB_NONE,
                        int16_t(at.x()), int16_t(at.y()), 0);
    std::free(xcb_get_input_focus_reply(outer, xcb_get_input_focus(outer), nullptr));
}

void BM_KWinOriginFreshnessAfterADragStep(benchmark::State &state) {
    const std::optional<QRectF> start = windowGeometry();
    if (!start) {
        state.SkipWithError("KWin reported no window of the host");
        return;
    }
    // The pointer enters the outer display's window, then takes the title bar.
    QPoint pointer(int(start->center().x()), int(start->top()) - 12);
    fakeInput(XCB_MOTION_NOTIFY, 0, {1279, 799});
    fakeInput(XCB_MOTION_NOTIFY, 0, pointer);
    waitFor([] { return false; }, 200);
    fakeInput(XCB_BUTTON_PRESS, 1);
    // Past the distance at which KWin takes a press on the title bar for a drag.
    pointer.rx() += 24;
    fakeInput(XCB_MOTION_NOTIFY, 0, pointer);
    if (!waitFor([&] { return windowGeometry().value_or(*start) != *start; })) {
        fakeInput(XCB_BUTTON_RELEASE, 1);
        state.SkipWithError("KWin never moved the window");
        return;
    }
    int step = 8;
    int stale = 0;
    for (auto _ : state) {
        const QRectF before = windowGeometry().value_or(QRectF());
        pointer.rx() += (step = -step);
        QElapsedTimer elapsed;
        elapsed.start();
        fakeInput(XCB_MOTION_NOTIFY, 0, pointer);
        if (!waitFor([&] { return windowGeometry().value_or(before) != before; }))
            ++stale;
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
    }
    fakeInput(XCB_BUTTON_RELEASE, 1);
    state.counters["never_moved"] = stale;
}
BENCHMARK(BM_KWinOriginFreshnessAfterADragStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_KWinOriginLookup(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(kwin->toplevelGeometry(windowPid, QString()));
}
BENCHMARK(BM_KWinOriginLookup);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir data;
    kwin = KWinScriptWindows::start(QDBusConnection::sessionBus(), data.filePath(QStringLiteral("kwin/windows.js")));
    outer = xcb_connect(qgetenv("KWIN_OUTER_DISPLAY").constData(), nullptr);
    if (!kwin || xcb_connection_has_error(outer)) {
        std::fputs("KWinWindowsBench: no KWin on the session bus or no outer display; run it under scripts/with-kwin\n",
                   stderr);
        return 1;
    }
    // A window to drag and look up: a native GTK 4 host, which KWin decorates.
    QProcess window;
    window.start(QStringLiteral(ORTHOVA_TOOLS_DIR "/text-host-gtk4"), {QStringLiteral("--wayland")});
    window.waitForReadyRead(15000);
    windowPid = pid_t(window.processId());
    waitFor([] { return windowGeometry().has_value(); }, 15000);
    const int status = runBenchmarks(argc, argv);
    window.kill();
    window.waitForFinished();
    kwin.reset();
    xcb_disconnect(outer);
    return status;
}
