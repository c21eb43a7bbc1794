#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"
#include "Platform/Accessibility/Wayland/SwayTree.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/FakeSwaySocket.h"
#include "support/LogCapture.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Platform;
using TestSupport::FakeSwaySocket;
using TestSupport::swayTree;
using TestSupport::swayWindow;

namespace {
constexpr uint32_t windowEvent = 0x80000003;

QByteArray corpusTree(const char *name) {
    QFile file(QStringLiteral(ORTHOVA_TEST_FIXTURES "/../../fuzz/corpus/sway-tree/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

const QByteArray editor = swayWindow(5, 4100, QStringLiteral("Notes"), {0, 25, 1280, 775}, {2, 0, 1276, 773}, true);
const QByteArray terminal =
    swayWindow(6, 4200, QStringLiteral("Shell"), {0, 0, 640, 800}, {0, 0, 640, 800}, false, "xwayland");
}  // namespace

// What sway 1.7 answered with mousepad in front, tiled with its title bar and then floating:
// the client's window lies at rect + window_rect.
TEST(SwayTree, ReadsTheViewsOfARealTreeAtTheirClientWindows) {
    const Result<std::vector<CompositorWindow>> tiled = decodeSwayTree(corpusTree("mousepad-tiled.json"));
    ASSERT_TRUE(tiled) << tiled.error().description().toStdString();
    ASSERT_EQ(tiled->size(), 1u);
    const CompositorWindow &window = tiled->front();
    EXPECT_EQ(window.title, QStringLiteral("Untitled 1 - Mousepad"));
    EXPECT_EQ(window.geometry, QRectF(2, 25, 1276, 773));
    EXPECT_TRUE(window.focused);
    EXPECT_TRUE(window.visible);
    EXPECT_FALSE(window.floating);
    EXPECT_FALSE(window.xwayland);
    EXPECT_EQ(window.clientSideDecorated, false);

    const Result<std::vector<CompositorWindow>> floating = decodeSwayTree(corpusTree("mousepad-floating.json"));
    ASSERT_TRUE(floating);
    ASSERT_EQ(floating->size(), 1u);
    EXPECT_TRUE(floating->front().floating);
    EXPECT_EQ(floating->front().pid, window.pid);
}

TEST(SwayTree, RefusesAnswersThatAreNoTree) {
    const struct {
        const char *name;
        QByteArray answer;
    } cases[] = {
        {"not JSON", "i3-ipc"},
        {"a view without its rect",
         R"({"id":1,"nodes":[{"id":2,"pid":7,"window_rect":{"x":0,"y":0,"width":1,"height":1}}]})"},
        {"a negative width",
         R"({"id":2,"pid":7,"rect":{"x":0,"y":0,"width":-4,"height":1},"window_rect":{"x":0,"y":0,"width":1,"height":1}})"},
        {"a pid that is text",
         R"({"id":2,"pid":"7","rect":{"x":0,"y":0,"width":4,"height":1},"window_rect":{"x":0,"y":0,"width":1,"height":1}})"},
        {"children that are no list", R"({"id":1,"nodes":{"id":2}})"},
        {"nested past any sway tree", QByteArray(R"({"nodes":[)").repeated(70) + QByteArray("]}").repeated(70)},
    };
    for (const auto &each : cases) {
        const Result<std::vector<CompositorWindow>> windows = decodeSwayTree(each.answer);
        ASSERT_FALSE(windows) << each.name;
        EXPECT_FALSE(windows.error().description().isEmpty()) << each.name;
    }
}

TEST(CompositorWindowMatch, ByPidThenTitleThenFocus) {
    const std::vector<CompositorWindow> windows{
        {.id = 1, .pid = 10, .title = QStringLiteral("Draft"), .focused = false},
        {.id = 2, .pid = 10, .title = QStringLiteral("Letter"), .focused = true},
        {.id = 3, .pid = 20, .title = QStringLiteral("Draft"), .focused = false},
        {.id = 4, .pid = 30, .title = QStringLiteral("Same"), .focused = false},
        {.id = 5, .pid = 31, .title = QStringLiteral("Same"), .focused = false},
    };
    const struct {
        pid_t pid;
        const char *title;
        std::optional<std::int64_t> id;
    } cases[] = {
        // The process's window of that title, though another is focused; else its focused one.
        {10, "Draft", 1},
        {10, "Unknown", 2},
        // A process's own window, whatever its title.
        {20, "Letter", 3},
        // No window of the pid (another pid namespace): the focused one of that title, else the
        // one window of that title, else none rather than a wrong one.
        {99, "Letter", 2},
        {99, "Draft", std::nullopt},
        {99, "Same", std::nullopt},
        {99, "", std::nullopt},
    };
    for (const auto &each : cases) {
        const std::optional<CompositorWindow> matched =
            matchCompositorWindow(windows, each.pid, QString::fromLatin1(each.title));
        EXPECT_EQ(matched ? std::optional(matched->id) : std::nullopt, each.id) << each.pid << " " << each.title;
    }
}

class SwayIpcWindowsTest : public testing::Test {
protected:
    std::shared_ptr<SwayIpcWindows> connect() {
        sway.setTree(swayTree({editor, terminal}));
        return SwayIpcWindows::connect(sway.path());
    }

    const std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> virtualTime{TaskClock::slot(), clock};
    FakeSwaySocket sway;
};

TEST_F(SwayIpcWindowsTest, GivesEachProcessItsClientWindowNativeOrXWayland) {
    const std::shared_ptr<SwayIpcWindows> windows = connect();
    ASSERT_TRUE(windows);
    const std::optional<ToplevelGeometry> native = windows->toplevelGeometry(4100, QStringLiteral("Notes"));
    ASSERT_TRUE(native);
    EXPECT_EQ(native->windowGeometry, QRectF(2, 25, 1276, 773));
    EXPECT_EQ(native->clientSideDecorated, false);
    const std::optional<ToplevelGeometry> x11 = windows->toplevelGeometry(4200, QString());
    ASSERT_TRUE(x11);
    EXPECT_EQ(x11->windowGeometry, QRectF(0, 0, 640, 800));
    EXPECT_FALSE(windows->toplevelGeometry(4300, QString()));
    EXPECT_EQ(windows->focusedWindow()->pid, 4100);
}

// A lookup answers from the tree last read, and reads it again once sway told of a change.
TEST_F(SwayIpcWindowsTest, ReadsTheTreeAgainOnlyAfterAnEvent) {
    const std::shared_ptr<SwayIpcWindows> windows = connect();
    ASSERT_TRUE(windows);
    const int read = sway.treesAnswered();
    for (int check = 0; check < 5; ++check)
        windows->toplevelGeometry(4100, QString());
    EXPECT_EQ(sway.treesAnswered(), read);

    QSignalSpy noticed(windows.get(), &SwayIpcWindows::noticed);
    QSignalSpy focus(windows.get(), &SwayIpcWindows::focusChanged);
    sway.setTree(swayTree(
        {swayWindow(5, 4100, QStringLiteral("Notes"), {0, 25, 640, 775}, {2, 0, 636, 773}, false),
         swayWindow(6, 4200, QStringLiteral("Shell"), {640, 0, 640, 800}, {0, 0, 640, 800}, true, "xwayland")}));
    sway.sendEvent(windowEvent, R"({"change":"focus"})");
    ASSERT_TRUE(
        TestSupport::waitFor([&] { return windows->focusedWindow() && windows->focusedWindow()->pid == 4200; }));
    EXPECT_EQ(windows->toplevelGeometry(4100, QString())->windowGeometry, QRectF(2, 25, 636, 773));
    QStringList notices;
    for (const QList<QVariant> &each : noticed)
        notices << QStringLiteral("%1 %2").arg(each.at(0).toInt()).arg(each.at(2).toString());
    EXPECT_EQ(notices, QStringList({QStringLiteral("4100 AXWindowResized"), QStringLiteral("4200 AXWindowMoved")}));
    ASSERT_EQ(focus.size(), 1);
}

// sway tells of no drag: the tree is polled while a window is focused, faster while it floats.
TEST_F(SwayIpcWindowsTest, PollsWhileAWindowIsFocusedFasterWhileItFloats) {
    const std::shared_ptr<SwayIpcWindows> windows = connect();
    ASSERT_TRUE(windows);
    int read = sway.treesAnswered();
    clock->advance(SwayIpcWindows::tiledPoll - std::chrono::milliseconds(1));
    EXPECT_EQ(sway.treesAnswered(), read);
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(sway.treesAnswered(), read + 1);

    const QByteArray floating =
        swayWindow(7, 4100, QStringLiteral("Notes"), {100, 100, 400, 300}, {0, 0, 400, 300}, true);
    sway.setTree(swayTree({terminal}, {floating}));
    clock->advance(SwayIpcWindows::tiledPoll);
    read = sway.treesAnswered();
    sway.setTree(swayTree(
        {terminal}, {swayWindow(7, 4100, QStringLiteral("Notes"), {150, 120, 400, 300}, {0, 0, 400, 300}, true)}));
    QSignalSpy noticed(windows.get(), &SwayIpcWindows::noticed);
    clock->advance(SwayIpcWindows::floatingPoll);
    EXPECT_EQ(sway.treesAnswered(), read + 1);
    ASSERT_EQ(noticed.size(), 1);
    EXPECT_EQ(noticed.front().at(2).toString(), QStringLiteral("AXWindowMoved"));
    EXPECT_EQ(windows->toplevelGeometry(4100, QString())->windowGeometry, QRectF(150, 120, 400, 300));

    // A poll that finds what the last one did writes nothing to the log.
    {
        LogCapture log({.category = QStringLiteral("SwayIpcWindows"), .lowest = LogLevel::Debug});
        read = sway.treesAnswered();
        clock->advance(SwayIpcWindows::floatingPoll * 5);
        EXPECT_EQ(sway.treesAnswered(), read + 5);
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
    }

    // Nothing focused, nothing polled.
    sway.setTree(swayTree({swayWindow(5, 4100, QStringLiteral("Notes"), {0, 0, 9, 9}, {0, 0, 9, 9}, false)}));
    clock->advance(SwayIpcWindows::floatingPoll);
    read = sway.treesAnswered();
    clock->advance(SwayIpcWindows::tiledPoll * 3);
    EXPECT_EQ(sway.treesAnswered(), read);
}

// Garbage or a socket that goes: no window is known (no origin is better than a wrong one),
// one log line, and the next good tree is followed again.
TEST_F(SwayIpcWindowsTest, ForgetsEveryWindowOnGarbageOrALostSocketAndFollowsTheNextTree) {
    const std::shared_ptr<SwayIpcWindows> windows = connect();
    ASSERT_TRUE(windows);
    LogCapture log({.category = QStringLiteral("SwayIpcWindows"), .lowest = LogLevel::Error});
    QSignalSpy focus(windows.get(), &SwayIpcWindows::focusChanged);

    sway.setTree(R"({"id":1,"nodes":[{"pid":4100}]})");
    sway.sendEvent(windowEvent, R"({"change":"title"})");
    ASSERT_TRUE(TestSupport::waitFor([&] { return windows->windows().empty(); }));
    EXPECT_FALSE(windows->toplevelGeometry(4100, QString()));
    EXPECT_FALSE(windows->toplevelGeometry(4100, QString()));
    EXPECT_EQ(focus.size(), 1) << "the focused window is gone";
    EXPECT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();

    sway.setTree(swayTree({editor}));
    EXPECT_TRUE(windows->toplevelGeometry(4100, QString()));

    sway.closeConnections();
    ASSERT_TRUE(TestSupport::waitFor([&] { return windows->windows().empty(); }));
    EXPECT_FALSE(windows->toplevelGeometry(4100, QString()));
    sway.reopen();
    EXPECT_TRUE(windows->toplevelGeometry(4100, QString())) << "dialled again at the next lookup";
}

TEST_F(SwayIpcWindowsTest, FocusesAProcessThroughACommand) {
    const std::shared_ptr<SwayIpcWindows> windows = connect();
    ASSERT_TRUE(windows);
    EXPECT_TRUE(windows->focusProcess(4200));
    EXPECT_EQ(sway.commands(), std::vector<QByteArray>{"[pid=4200] focus"});
}
