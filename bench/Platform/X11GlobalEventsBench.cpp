// Global input on X11: a raw event read from the X connection and handed to a monitor (key
// strokes, wheel steps, the motion of a drag; batches of 100 sent through XTEST, timed from
// the first read to the last dispatch), and the own-window test a click or wheel step makes
// (QueryPointer from the root down to the deepest window under the pointer). The text host is
// the application in front and receives the keys. Needs an X display with a window manager:
//   scripts/with-desktop build/bench/X11GlobalEventsBench
#include "Platform/GlobalEvents/X11/OwnWindows.h"
#include "Platform/GlobalEvents/X11/X11GlobalEvents.h"
#include "bench/support/RunBenchmarks.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QWindow>

#include <nlohmann/json.hpp>

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Platform;

namespace {

constexpr int batch = 100;

// The bench's own client of the display, for XTEST input, and the text host's window.
struct BenchClient {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_NONE;
    QPoint overRoot;  // a point no window covers
    xcb_window_t host = XCB_NONE;

    void sync() const { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }
    void fake(uint8_t type, uint8_t detail) const {
        xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    void movePointer(QPoint to) const {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(to.x()), int16_t(to.y()),
                            0);
        sync();
    }
    // The middle of a window, in root coordinates.
    QPoint middleOf(xcb_window_t window) const {
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
        const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, window, root, 0, 0),
                                            nullptr),
            &std::free);
        if (!geometry || !origin)
            return {};
        return {origin->dst_x + geometry->width / 2, origin->dst_y + geometry->height / 2};
    }
    xcb_window_t childUnderPointer() const {
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr), &std::free);
        return pointer ? pointer->child : XCB_NONE;
    }
    xcb_window_t activeWindow() const {
        const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 18, "_NET_ACTIVE_WINDOW"), nullptr),
            &std::free);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> property(
            atom ? xcb_get_property_reply(
                       connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr)
                 : nullptr,
            &std::free);
        return property && xcb_get_property_value_length(property.get()) == 4
                   ? *static_cast<const xcb_window_t *>(xcb_get_property_value(property.get()))
                   : XCB_NONE;
    }
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) const {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
            xcb_get_keyboard_mapping_reply(
                connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr),
            &std::free);
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        for (int key = 0; key < count; ++key)
            if (symbols[key * mapping->keysyms_per_keycode] == keysym)
                return xcb_keycode_t(setup->min_keycode + key);
        return 0;
    }
};

BenchClient *display = nullptr;
std::shared_ptr<X11GlobalEvents> events;

bool waitUntil(const std::function<bool()> &done) {
    QDeadlineTimer deadline(15000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return done();
}

// Sends a batch of raw events outside the timing, then reads until the monitor has been handed
// `dispatched` of them.
void dispatchBatches(benchmark::State &state, uint32_t type, int dispatched, const std::function<void()> &send) {
    uint64_t count = 0;
    const auto handle = events->addGlobalMonitor(GlobalEvent::maskBit(type), [&](const GlobalEvent &) { ++count; });
    for (auto _ : state) {
        state.PauseTiming();
        send();
        display->sync();
        const uint64_t target = count + uint64_t(dispatched);
        const QDeadlineTimer deadline(10000);
        state.ResumeTiming();
        while (count < target) {
            events->pump();
            if (deadline.hasExpired()) {
                state.SkipWithError("events were not dispatched");
                break;
            }
        }
    }
    events->removeMonitor(*handle);
    state.counters["per raw event"] =
        benchmark::Counter(batch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Pointer events over the root window, where the window manager holds nothing back.
void BM_DispatchKeyStrokes(benchmark::State &state) {
    display->movePointer(display->overRoot);
    const xcb_keycode_t key = display->keycodeOf(XKB_KEY_a);
    dispatchBatches(state, GlobalEvent::keyDown, batch / 2, [key] {
        for (int stroke = 0; stroke < batch / 2; ++stroke) {
            display->fake(XCB_KEY_PRESS, key);
            display->fake(XCB_KEY_RELEASE, key);
        }
    });
}
BENCHMARK(BM_DispatchKeyStrokes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DispatchWheelSteps(benchmark::State &state) {
    display->movePointer(display->overRoot);
    dispatchBatches(state, GlobalEvent::scrollWheel, batch / 2, [] {
        for (int step = 0; step < batch / 2; ++step) {
            display->fake(XCB_BUTTON_PRESS, 5);
            display->fake(XCB_BUTTON_RELEASE, 5);
        }
    });
}
BENCHMARK(BM_DispatchWheelSteps)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DispatchDragMotion(benchmark::State &state) {
    display->movePointer(display->overRoot);
    bool pressed = false;
    const auto press = events->addGlobalMonitor(GlobalEvent::maskBit(GlobalEvent::leftMouseDown),
                                                [&](const GlobalEvent &) { pressed = true; });
    display->fake(XCB_BUTTON_PRESS, 1);
    display->sync();
    const QDeadlineTimer deadline(10000);
    while (!pressed && !deadline.hasExpired())
        events->pump();
    events->removeMonitor(*press);
    dispatchBatches(state, GlobalEvent::leftMouseDragged, batch, [] {
        for (int step = 0; step < batch; ++step)
            xcb_test_fake_input(display->connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, display->root,
                                int16_t(display->overRoot.x() + step % 2), int16_t(display->overRoot.y()), 0);
    });
    display->fake(XCB_BUTTON_RELEASE, 1);
    display->sync();
}
BENCHMARK(BM_DispatchDragMotion)->Unit(benchmark::kMillisecond)->UseRealTime();

// The own-window test alone, with the pointer over the root, another application's window
// (root, its frame, the window) and an unmanaged window of ours, as the overlay's are.
void ownWindowTest(benchmark::State &state, QPoint at, xcb_window_t expectedChild, bool expected) {
    display->movePointer(at);
    if (display->childUnderPointer() != expectedChild ||
        isPointerOverOwnWindow(display->connection, display->root) != expected) {
        state.SkipWithError("the pointer is not over the window");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(isPointerOverOwnWindow(display->connection, display->root));
}

QWindow *own = nullptr;

void BM_OwnWindowTestOverTheRoot(benchmark::State &state) { ownWindowTest(state, display->overRoot, XCB_NONE, false); }
BENCHMARK(BM_OwnWindowTestOverTheRoot)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OwnWindowTestOverAnotherApplication(benchmark::State &state) {
    const QPoint middle = display->middleOf(display->host);
    display->movePointer(middle);
    ownWindowTest(state, middle, display->childUnderPointer(), false);
}
BENCHMARK(BM_OwnWindowTestOverAnotherApplication)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OwnWindowTestOverOurWindow(benchmark::State &state) {
    ownWindowTest(state, display->middleOf(xcb_window_t(own->winId())), xcb_window_t(own->winId()), true);
}
BENCHMARK(BM_OwnWindowTestOverOurWindow)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("X11GlobalEventsBench: no X display; run it under scripts/with-desktop\n", stderr);
        return 1;
    }
    QGuiApplication application(argc, argv);
    BenchClient started;
    started.connection = xcb_connect(nullptr, nullptr);
    started.root = xcb_setup_roots_iterator(xcb_get_setup(started.connection)).data->root;
    display = &started;
    events = X11GlobalEvents::create();
    if (!events) {
        std::fputs("X11GlobalEventsBench: no XInput 2.2 on this display\n", stderr);
        return 1;
    }
    QProcess host;
    host.start(QStringLiteral(ORTHOVA_TOOLS_DIR "/text-host"), {});
    const QDeadlineTimer hostDeadline(15000);
    while (!host.canReadLine() && !hostDeadline.hasExpired())
        host.waitForReadyRead(100);
    const nlohmann::json ready = nlohmann::json::parse(host.readLine().toStdString(), nullptr, false);
    started.host = ready.is_object() ? xcb_window_t(ready.value("winId", 0ul)) : XCB_NONE;
    // Ours in the bottom right corner, above everything; the root shows in the bottom left.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(started.connection)).data;
    started.overRoot = QPoint(5, screen->height_in_pixels - 5);
    QWindow ownWindow;
    ownWindow.setFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    ownWindow.setGeometry(screen->width_in_pixels - 250, screen->height_in_pixels - 200, 200, 150);
    ownWindow.show();
    own = &ownWindow;
    if (!started.host || !waitUntil([&] {
            started.movePointer(started.overRoot);
            return ownWindow.isExposed() && started.activeWindow() == started.host &&
                   started.childUnderPointer() == XCB_NONE;
        })) {
        std::fputs("X11GlobalEventsBench: the text host's and our windows did not appear as needed\n", stderr);
        return 1;
    }
    const int result = runBenchmarks(argc, argv);
    events.reset();
    xcb_disconnect(started.connection);
    host.kill();
    host.waitForFinished();
    return result;
}
