// Global input on a private desktop: XTEST input to the text host comes out of the X11 monitor
// with the event types, key codes and flags the input monitor compares; input to our own
// windows does not.
#include "Orthova_for_Desktop/AXMonitoring/DesktopUserEventMonitor.h"
#include "Platform/GlobalEvents/X11/ScrollValuators.h"
#include "Platform/GlobalEvents/X11/X11GlobalEvents.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/ChildSuite.h"
#include "support/DesktopSession.h"
#include "support/TextHostProcess.h"
#include "support/WaitFor.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <cstring>

using namespace Platform;
using namespace std::chrono_literals;
using TestSupport::waitFor;

namespace {

TEST(X11GlobalEventsSession, RunsOnTheRealDesktop) {
    if (!TestSupport::requireDesktopPrograms())
        return;
    EXPECT_EQ(TestSupport::runSuiteInDesktopSession(QStringLiteral("X11GlobalEvents")), 0);
}

// Every type but the pointer's moves, which come in floods: one case takes them.
constexpr uint64_t everything = ~uint64_t(0) & ~GlobalEvent::maskBit(GlobalEvent::mouseMoved);

std::vector<uint32_t> types(const std::vector<GlobalEvent> &events) {
    std::vector<uint32_t> types;
    for (const GlobalEvent &event : events)
        types.push_back(event.type);
    return types;
}

class X11GlobalEvents : public TestSupport::ChildSuite {
protected:
    void SetUp() override {
        connection = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        monitor = Platform::X11GlobalEvents::create();
        ASSERT_TRUE(monitor);
        ASSERT_TRUE(
            monitor->addGlobalMonitor(everything, [this](const GlobalEvent &event) { events.push_back(event); }));
        ASSERT_TRUE(host.start());
        host.send({{"command", "focus"}});
        ASSERT_TRUE(waitFor([&] { return inputFocus() == host.windowId(); }));
        const QPoint inHost = pointIn(xcb_window_t(host.windowId()));
        movePointer(inHost);
    }

    void TearDown() override {
        if (connection)
            xcb_disconnect(connection);
        ChildSuite::TearDown();
    }

    void sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_window_t inputFocus() {
        xcb_get_input_focus_reply_t *reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    }

    // A point 40 pixels into the window, in root coordinates.
    QPoint pointIn(xcb_window_t window) {
        xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 40, 40), nullptr);
        const QPoint point = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
        std::free(reply);
        return point;
    }

    void fake(uint8_t type, uint8_t detail) {
        xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }
    void movePointer(QPoint to) {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, int16_t(to.x()), int16_t(to.y()),
                            0);
        sync();
    }
    void click(uint8_t button) {
        fake(XCB_BUTTON_PRESS, button);
        fake(XCB_BUTTON_RELEASE, button);
    }

    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t *setup = xcb_get_setup(connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(
            connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, uint8_t(count)), nullptr);
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(reply);
        xcb_keycode_t found = 0;
        for (int key = 0; key < count && !found; ++key)
            if (symbols[key * reply->keysyms_per_keycode] == keysym)
                found = xcb_keycode_t(setup->min_keycode + key);
        std::free(reply);
        return found;
    }

    // The window manager holds the pointer a moment for its click bindings, so pointer events
    // may come after later key events: they are waited for by themselves.
    bool awaitPointerEvent(uint32_t type) {
        return waitFor([&] {
            return std::any_of(events.begin(), events.end(),
                               [&](const GlobalEvent &event) { return event.type == type; });
        });
    }
    // The mouse events received so far, taken out.
    std::vector<GlobalEvent> pointerEvents() {
        std::vector<GlobalEvent> pointer;
        for (const GlobalEvent &event : events)
            if (event.type != GlobalEvent::keyDown && event.type != GlobalEvent::keyUp &&
                event.type != GlobalEvent::flagsChanged)
                pointer.push_back(event);
        events.clear();
        return pointer;
    }

    // Waits for the events of the input so far: a marker key (z) sent after it arrives.
    std::vector<GlobalEvent> settle() {
        const xcb_keycode_t marker = keycodeOf(XKB_KEY_z);
        fake(XCB_KEY_PRESS, marker);
        fake(XCB_KEY_RELEASE, marker);
        const auto isMarker = [](const GlobalEvent &event) {
            return event.type == GlobalEvent::keyUp && event.keyCode == markerCode;
        };
        EXPECT_TRUE(waitFor([&] { return std::any_of(events.begin(), events.end(), isMarker); }));
        std::vector<GlobalEvent> before;
        for (const GlobalEvent &event : events) {
            if (event.type == GlobalEvent::keyDown && event.keyCode == markerCode)
                break;
            before.push_back(event);
        }
        events.clear();
        return before;
    }

    static constexpr uint16_t markerCode = 6;
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = XCB_NONE;
    std::shared_ptr<Platform::X11GlobalEvents> monitor;
    std::vector<GlobalEvent> events;
    TestSupport::TextHostProcess host;
};
TESTSUPPORT_CHILD_CASES("X11GlobalEvents.*");

TEST_F(X11GlobalEvents, KeysGiveTheirTypesCodesAndFlags) {
    struct Case {
        xcb_keysym_t keysym;
        xcb_keysym_t heldModifier;
        uint16_t keyCode;
        uint64_t flags;
    };
    const Case cases[] = {
        {XKB_KEY_Escape, 0, 53, 0},
        {XKB_KEY_Return, 0, 36, 0},
        {XKB_KEY_KP_Enter, 0, 36, 0},
        {XKB_KEY_BackSpace, 0, 51, 0},
        {XKB_KEY_Left, 0, 123, 0},
        {XKB_KEY_Right, 0, 124, 0},
        {XKB_KEY_Down, 0, 125, 0},
        {XKB_KEY_Up, 0, 126, 0},
        {XKB_KEY_Tab, 0, 48, 0},
        {XKB_KEY_space, 0, 49, 0},
        {XKB_KEY_Prior, 0, 116, 0},
        {XKB_KEY_Next, 0, 121, 0},
        {XKB_KEY_Delete, 0, 117, 0},
        {XKB_KEY_a, 0, 0, 0},
        {XKB_KEY_t, 0, 17, 0},
        {XKB_KEY_5, 0, 23, 0},
        {XKB_KEY_F1, 0, 0xFFFF, 0},
        {XKB_KEY_a, XKB_KEY_Shift_L, 0, 0x20000},
        {XKB_KEY_Left, XKB_KEY_Control_L, 123, 0x100000},
        {XKB_KEY_b, XKB_KEY_Alt_L, 11, 0x80000},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(testing::Message() << "keysym 0x" << std::hex << test.keysym << " held 0x" << test.heldModifier);
        const xcb_keycode_t key = keycodeOf(test.keysym);
        ASSERT_NE(key, 0);
        if (test.heldModifier)
            fake(XCB_KEY_PRESS, keycodeOf(test.heldModifier));
        fake(XCB_KEY_PRESS, key);
        fake(XCB_KEY_RELEASE, key);
        if (test.heldModifier)
            fake(XCB_KEY_RELEASE, keycodeOf(test.heldModifier));
        std::vector<GlobalEvent> received = settle();
        // The modifier's own presses are flag changes.
        const auto modifierEvents = std::count_if(received.begin(), received.end(), [](const GlobalEvent &event) {
            return event.type == GlobalEvent::flagsChanged;
        });
        EXPECT_EQ(modifierEvents, test.heldModifier ? 2 : 0);
        std::erase_if(received, [](const GlobalEvent &event) { return event.type == GlobalEvent::flagsChanged; });
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].type, GlobalEvent::keyDown);
        EXPECT_EQ(received[1].type, GlobalEvent::keyUp);
        EXPECT_EQ(received[0].keyCode, test.keyCode);
        EXPECT_EQ(received[0].modifierFlags, test.flags);
        EXPECT_GT(received[0].timestamp, 0);
    }
}

// Keys typed faster than they are read come out in one burst: every one of them, each with
// where the pointer is.
TEST_F(X11GlobalEvents, ABurstOfKeysComesOutWholeWithThePointersPlace) {
    const xcb_keycode_t key = keycodeOf(XKB_KEY_c);
    for (int typed = 0; typed < 20; ++typed) {
        xcb_test_fake_input(connection, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    sync();
    const std::vector<GlobalEvent> received = settle();
    ASSERT_EQ(received.size(), 40u);
    const QPointF inHost(pointIn(xcb_window_t(host.windowId())));
    for (const GlobalEvent &event : received)
        EXPECT_EQ(event.location, inHost);
}

// Asking where the pointer is reads what the server sent before its answer off the socket: that
// input still comes out, with no further input to wake the monitor.
TEST_F(X11GlobalEvents, InputReadWhileAskingForThePointerStillComesOut) {
    const xcb_keycode_t key = keycodeOf(XKB_KEY_c);
    fake(XCB_KEY_PRESS, key);
    fake(XCB_KEY_RELEASE, key);
    EXPECT_EQ(monitor->pressedMouseButtons(), Qt::NoButton);
    monitor->mouseLocation();
    EXPECT_TRUE(waitFor([&] { return events.size() >= 2; }, 5000)) << testing::PrintToString(types(events));
}

TEST_F(X11GlobalEvents, ClicksDragsAndWheelStepsInTheHost) {
    // Raw events carry no position: each event reads where the pointer is when it is read.
    const QPoint inHost = pointIn(xcb_window_t(host.windowId()));
    fake(XCB_BUTTON_PRESS, 1);
    ASSERT_TRUE(awaitPointerEvent(GlobalEvent::leftMouseDown));
    movePointer(inHost + QPoint(10, 0));
    fake(XCB_BUTTON_RELEASE, 1);
    ASSERT_TRUE(awaitPointerEvent(GlobalEvent::leftMouseUp));
    std::vector<GlobalEvent> received = pointerEvents();
    ASSERT_GE(received.size(), 3u) << testing::PrintToString(types(received));
    EXPECT_EQ(received.front().type, GlobalEvent::leftMouseDown);
    EXPECT_EQ(received.front().location, QPointF(inHost));
    EXPECT_EQ(received[1].type, GlobalEvent::leftMouseDragged);
    EXPECT_EQ(received.back().type, GlobalEvent::leftMouseUp);
    EXPECT_EQ(received.back().location, QPointF(inHost + QPoint(10, 0)));
    EXPECT_EQ(monitor->mouseLocation(), QPointF(inHost + QPoint(10, 0)));

    // Motion without a button down is no drag, but a move.
    int moves = 0;
    const auto moving =
        monitor->addGlobalMonitor(GlobalEvent::maskBit(GlobalEvent::mouseMoved), [&](const GlobalEvent &) { ++moves; });
    movePointer(inHost);
    EXPECT_TRUE(settle().empty());
    EXPECT_GT(moves, 0);
    monitor->removeMonitor(*moving);

    struct Wheel {
        uint8_t button;
        double deltaX, deltaY;
    };
    for (const Wheel wheel : {Wheel{4, 0, 1}, Wheel{5, 0, -1}, Wheel{6, 1, 0}, Wheel{7, -1, 0}}) {
        SCOPED_TRACE(int(wheel.button));
        click(wheel.button);
        ASSERT_TRUE(awaitPointerEvent(GlobalEvent::scrollWheel));
        received = settle();
        ASSERT_EQ(received.size(), 1u) << "one wheel step counts once";
        EXPECT_EQ(received[0].type, GlobalEvent::scrollWheel);
        EXPECT_EQ(received[0].scrollingDeltaX, wheel.deltaX);
        EXPECT_EQ(received[0].scrollingDeltaY, wheel.deltaY);
    }
}

// Counts what the user event monitor makes of the scroll events.
class ScrollCounter : public Orthova::UserEventMonitorDelegate {
public:
    void onClick(const GlobalEvent &, QScreen *) override {}
    void onMouseDragged(const GlobalEvent &, QScreen *) override {}
    void onKeyboardCommand(Orthova::KeyboardCommand) override {}
    void onEscape() override {}
    void onArrowKeyNavigation() override {}
    void onScrollStart() override { ++starts; }
    void onScrollEnd() override { ++ends; }
    void onWindowDragStart() override {}
    void onWindowDragEnd() override {}
    QCoro::Task<void> onEditorResize() override { co_return; }

    int starts = 0;
    int ends = 0;
};

TEST_F(X11GlobalEvents, FiveWheelStepsInTheHostAreOneScrollForTheUserEventMonitor) {
    // Virtual time: the pause that ends a scroll passes only when the test says so.
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> useClock(TaskClock::slot(), clock);
    const ScopedService<GlobalEventMonitor> useMonitor(GlobalEventMonitor::slot(), monitor);
    const auto counter = std::make_shared<ScrollCounter>();
    Orthova::DesktopUserEventMonitor userEvents;
    userEvents.delegate = counter;
    userEvents.start();

    for (int step = 1; step <= 5; ++step) {
        click(5);
        ASSERT_TRUE(waitFor([&] {
            return std::count_if(events.begin(), events.end(), [](const GlobalEvent &event) {
                       return event.type == GlobalEvent::scrollWheel;
                   }) == step;
        }));
        // The monitor's wait for the scroll's end starts on the next turn of the event loop.
        QCoreApplication::sendPostedEvents();
        clock->advance(100ms);
    }
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->ends, 0);
    clock->advance(800ms);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->ends, 1);
    userEvents.stop();
}

TEST_F(X11GlobalEvents, HeldButtonsAreReported) {
    fake(XCB_BUTTON_PRESS, 1);
    EXPECT_TRUE(waitFor([&] { return monitor->pressedMouseButtons() == Qt::LeftButton; }));
    fake(XCB_BUTTON_RELEASE, 1);
    EXPECT_TRUE(waitFor([&] { return monitor->pressedMouseButtons() == Qt::NoButton; }));
}

TEST_F(X11GlobalEvents, ClicksAndWheelStepsOverOurOwnWindowGiveNothing) {
    // Beside the point the host is clicked at, so it does not cover it.
    const QPoint inHost = pointIn(xcb_window_t(host.windowId()));
    QWindow own;
    own.setGeometry(QRect(inHost + QPoint(100, 100), QSize(150, 100)));
    // Unmanaged, as overlay windows are: the manager's click-to-focus grab would hold its clicks
    // back until the pointer had left, and where an event happened is read when it is handled.
    own.setFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    own.show();
    ASSERT_TRUE(waitFor([&] { return own.isExposed(); }));
    ASSERT_TRUE(waitFor([&] {
        movePointer(pointIn(xcb_window_t(own.winId())));
        xcb_query_pointer_reply_t *pointer =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        const bool over = pointer && pointer->child != XCB_NONE && pointer->child != xcb_window_t(host.windowId());
        std::free(pointer);
        return over;
    }));
    settle();
    click(1);
    click(4);
    EXPECT_TRUE(settle().empty());

    // The host's own click after it is told.
    movePointer(inHost);
    click(1);
    ASSERT_TRUE(awaitPointerEvent(GlobalEvent::leftMouseUp));
    EXPECT_EQ(types(pointerEvents()), (std::vector<uint32_t>{GlobalEvent::leftMouseDown, GlobalEvent::leftMouseUp}));
}

TEST_F(X11GlobalEvents, OnlyTypesInTheMaskAreDispatched) {
    std::vector<uint32_t> keyDowns;
    const auto handle = monitor->addGlobalMonitor(GlobalEvent::maskBit(GlobalEvent::keyDown),
                                                  [&](const GlobalEvent &event) { keyDowns.push_back(event.type); });
    ASSERT_TRUE(handle);
    click(1);
    fake(XCB_KEY_PRESS, keycodeOf(XKB_KEY_a));
    fake(XCB_KEY_RELEASE, keycodeOf(XKB_KEY_a));
    settle();
    EXPECT_EQ(keyDowns, (std::vector<uint32_t>{GlobalEvent::keyDown, GlobalEvent::keyDown})) << "a, then the marker";
    monitor->removeMonitor(*handle);
}

// Smooth scrolling: Xvfb's pointers have no scroll valuators, so the arithmetic is checked alone.
TEST(X11ScrollValuators, ADeltaIsTheChangeDividedByTheIncrementUpAndLeftPositive) {
    const ScrollAxis vertical{2, true, true, 120};
    const ScrollAxis horizontal{3, false, true, 120};
    const ScrollAxis inverted{2, true, true, -15};
    const ScrollAxis absolute{2, true, false, 10};
    struct Case {
        const char *name;
        std::vector<ScrollAxis> axes;
        std::vector<std::vector<RawValuator>> events;  // the last one's delta is checked
        std::optional<ScrollDelta> delta;
    };
    const Case cases[] = {
        {"one step down", {vertical, horizontal}, {{{2, 120}}}, ScrollDelta{0, -1}},
        {"one step up", {vertical, horizontal}, {{{2, -120}}}, ScrollDelta{0, 1}},
        {"a fraction of a step", {vertical, horizontal}, {{{2, 30}}}, ScrollDelta{0, -0.25}},
        {"right and up at once", {vertical, horizontal}, {{{2, -240}, {3, 60}}}, ScrollDelta{-0.5, 2}},
        {"a negative increment turns the direction", {inverted}, {{{2, 30}}}, ScrollDelta{0, 2}},
        {"pointer motion only", {vertical, horizontal}, {{{0, 5}, {1, -3}}}, std::nullopt},
        {"pointer motion with a scroll", {vertical, horizontal}, {{{0, 5}, {2, 120}}}, ScrollDelta{0, -1}},
        {"no change", {vertical, horizontal}, {{{2, 0}}}, std::nullopt},
        {"an absolute valuator's first position", {absolute}, {{{2, 500}}}, std::nullopt},
        {"an absolute valuator's change", {absolute}, {{{2, 500}}, {{2, 480}}}, ScrollDelta{0, 2}},
        {"a device without scroll valuators", {}, {{{2, 120}}}, std::nullopt},
        {"a zero increment counts as none", {ScrollAxis{2, true, true, 0}}, {{{2, 120}}}, std::nullopt},
    };
    constexpr uint16_t device = 9;
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ScrollValuators valuators;
        valuators.setAxes({{device, test.axes}});
        std::optional<ScrollDelta> delta;
        for (const std::vector<RawValuator> &event : test.events)
            delta = valuators.delta(device, event);
        EXPECT_EQ(delta, test.delta);
        EXPECT_EQ(valuators.delta(device + 1, test.events.back()), std::nullopt) << "another device";
    }
}

TEST(X11ScrollValuators, NewAxesStartAbsolutePositionsAgain) {
    ScrollValuators valuators;
    valuators.setAxes({{9, {ScrollAxis{2, true, false, 10}}}});
    valuators.delta(9, std::vector<RawValuator>{{2, 500}});
    valuators.setAxes({{9, {ScrollAxis{2, true, false, 10}}}});
    EXPECT_EQ(valuators.delta(9, std::vector<RawValuator>{{2, 100}}), std::nullopt);
    EXPECT_EQ(valuators.delta(9, std::vector<RawValuator>{{2, 110}}), (ScrollDelta{0, -1}));
}

TEST(X11ScrollValuators, RawValuatorsAreReadInAxisOrderWithTheirFractions) {
    // A raw motion as the server sends it: the header, two mask words, then 32.32 fixed-point
    // values and their raw twins.
    const uint32_t mask[] = {(1u << 0) | (1u << 2), 1u << 1};  // axes 0, 2 and 33
    const xcb_input_fp3232_t values[] = {{7, 0}, {-1, 0x80000000u}, {120, 0x40000000u}};
    std::vector<uint32_t> buffer((sizeof(xcb_input_raw_motion_event_t) + sizeof mask + 2 * sizeof values) / 4);
    auto *event = reinterpret_cast<xcb_input_raw_motion_event_t *>(buffer.data());
    event->valuators_len = 2;
    auto *bytes = reinterpret_cast<char *>(event + 1);
    std::memcpy(bytes, mask, sizeof mask);
    std::memcpy(bytes + sizeof mask, values, sizeof values);
    const std::vector<RawValuator> read = rawValuators(event);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].number, 0);
    EXPECT_EQ(read[0].value, 7);
    EXPECT_EQ(read[1].number, 2);
    EXPECT_EQ(read[1].value, -0.5);
    EXPECT_EQ(read[2].number, 33);
    EXPECT_EQ(read[2].value, 120.25);
}

}  // namespace
