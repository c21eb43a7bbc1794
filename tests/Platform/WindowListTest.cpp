#include "Platform/Logging/Logger.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Screens/ScreenExtensions.h"
#include "Platform/WindowList/ScreenRectangles.h"
#include "Platform/WindowList/Simulated/SimulatedWindowList.h"
#include "Platform/WindowList/Window.h"
#include "Platform/WindowList/WindowHelper.h"
#include "Platform/WindowList/WindowInfoKey.h"
#include "Platform/WindowList/WindowListSource.h"
#include "Platform/WindowList/X11/X11WindowList.h"
#include "Platform/Workspace/RunningApplicationState.h"
#include "support/ChildSuite.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTemporaryFile>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

using namespace Platform;
using namespace TestSupport;

void PrintTo(const QRectF &rect, std::ostream *out) {
    *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}

namespace {

QVariantMap bounds(QVariant x, QVariant y, QVariant width, QVariant height) {
    return {
        {WindowInfoKey::x, x}, {WindowInfoKey::y, y}, {WindowInfoKey::width, width}, {WindowInfoKey::height, height}};
}

// An application window as a window server describes it.
QVariantMap describe(const QString &owner, QRectF frame, qint64 layer = 0, qint64 pid = 100) {
    return {{WindowInfoKey::bounds, bounds(frame.x(), frame.y(), frame.width(), frame.height())},
            {WindowInfoKey::ownerName, owner},
            {WindowInfoKey::ownerPID, pid},
            {WindowInfoKey::layer, layer},
            {WindowInfoKey::number, qint64(7)}};
}

// Installs a simulated window list for the test's lifetime.
class SimulatedSource : public testing::Test {
protected:
    std::shared_ptr<SimulatedWindowList> list = std::make_shared<SimulatedWindowList>();

private:
    ScopedService<WindowListSource> m_installed{WindowListSource::slot(), list};
};

// Descriptions ------------------------------------------------------------------------------

TEST(WindowDescription, FieldsNeedBoundsAndTheirOwnKinds) {
    EXPECT_EQ(Window(QVariantMap{}), Window());
    // Without bounds nothing is read, whatever else there is.
    EXPECT_EQ(Window(QVariantMap{{WindowInfoKey::ownerName, QStringLiteral("Safari")}, {WindowInfoKey::layer, 0}}),
              Window());

    const Window full(QVariantMap{
        {WindowInfoKey::bounds, bounds(10, 20, 300, 200)},
        {WindowInfoKey::number, 42},
        {WindowInfoKey::ownerName, QStringLiteral("Notes")},
        {WindowInfoKey::ownerPID, qint64(4321)},
        {WindowInfoKey::layer, 0.0},  // a whole number, however stored
        {WindowInfoKey::isOnscreen, true},
        {WindowInfoKey::alpha, 1},
        {WindowInfoKey::storeType, 2},
        {WindowInfoKey::sharingState, 1},
        {WindowInfoKey::memoryUsage, qint64(1) << 40},
    });
    EXPECT_EQ(full.frame, QRectF(10, 20, 300, 200));
    EXPECT_EQ(full.number, 42);
    EXPECT_EQ(full.ownerName, QStringLiteral("Notes"));
    EXPECT_EQ(full.ownerPid, 4321);
    EXPECT_EQ(full.layer, 0);
    EXPECT_EQ(full.isOnscreen, true);
    EXPECT_EQ(full.alpha, 1.0);
    EXPECT_EQ(full.storeType, 2);
    EXPECT_EQ(full.sharingState, 1);
    EXPECT_EQ(full.memoryUsage, qint64(1) << 40);

    const Window wrongKinds(QVariantMap{
        {WindowInfoKey::bounds, QVariantMap{}},
        {WindowInfoKey::number, QStringLiteral("42")},
        {WindowInfoKey::ownerName, 5},
        {WindowInfoKey::layer, 0.5},
        {WindowInfoKey::isOnscreen, 1},
        {WindowInfoKey::alpha, QStringLiteral("1")},
    });
    Window onlyFrame;
    onlyFrame.frame = QRectF();
    EXPECT_EQ(wrongKinds, onlyFrame);
}

TEST(WindowDescription, BoundsComponentsReadAsZeroUnlessNumbersAndKeepFractions) {
    const struct {
        QVariantMap bounds;
        QRectF frame;
    } cases[] = {
        {bounds(10.5, 20, 30, 40), QRectF(10.5, 20, 30, 40)},  // kept, where a whole-number reading gave 0
        {bounds(QStringLiteral("10"), true, 30, QVariant()), QRectF(0, 0, 30, 0)},
        {{{WindowInfoKey::x, 5}}, QRectF(5, 0, 0, 0)},
    };
    for (const auto &[box, frame] : cases)
        EXPECT_EQ(Window(QVariantMap{{WindowInfoKey::bounds, box}}).frame, frame);
}

TEST(WindowLayers, HaveTheirLayerNumbers) {
    EXPECT_EQ(layerNumber(WindowLayer::dock), 20);
    EXPECT_EQ(layerNumber(WindowLayer::apps), 0);
    EXPECT_EQ(layerNumber(WindowLayer::menuBarExtra), 25);
    EXPECT_EQ(layerNumber(WindowLayer::windowServer), 24);
}

// Queries -----------------------------------------------------------------------------------

TEST_F(SimulatedSource, GetWindowsFiltersByOwnerAndLayerInOrder) {
    QVariantMap nameless = describe(QString(), QRectF(0, 0, 10, 10));
    nameless.remove(WindowInfoKey::ownerName);
    QVariantMap unbounded = describe(QStringLiteral("Mail"), QRectF());
    unbounded.remove(WindowInfoKey::bounds);
    list->setWindows({describe(QStringLiteral("Notes"), QRectF(1, 1, 10, 10)),
                      describe(QStringLiteral("Dock"), QRectF(), 20), nameless, unbounded,
                      describe(QStringLiteral("Mail"), QRectF(2, 2, 10, 10)),
                      describe(QStringLiteral("Clock"), QRectF(), 25)});
    const auto owners = [](const QList<Window> &windows) {
        QStringList names;
        for (const Window &window : windows)
            names.append(window.ownerName.value_or(QStringLiteral("<none>")));
        return names;
    };
    EXPECT_TRUE(WindowHelper::getWindows({}, {}).isEmpty());
    EXPECT_EQ(owners(WindowHelper::getWindows({}, {WindowLayer::apps})), (QStringList{"Notes", "<none>", "Mail"}));
    EXPECT_EQ(owners(WindowHelper::getWindows({QStringLiteral("Mail"), QString()}, {WindowLayer::apps})),
              QStringList{"Notes"});
    EXPECT_EQ(owners(WindowHelper::getWindows({}, {WindowLayer::menuBarExtra, WindowLayer::dock})),
              (QStringList{"Dock", "Clock"}));
}

TEST_F(SimulatedSource, WindowsOwnedByAnApplicationMatchItsPid) {
    list->setWindows({describe(QStringLiteral("A"), QRectF(0, 0, 5, 5), 0, 1),
                      describe(QStringLiteral("B"), QRectF(), 0, 2),
                      describe(QStringLiteral("A"), QRectF(9, 9, 5, 5), 0, 1)});
    const RunningApplication application(
        std::make_shared<RunningApplicationState>(1, std::nullopt, std::nullopt, true, false));
    const QList<Window> all = WindowHelper::getWindows({}, {WindowLayer::apps});
    const QList<Window> owned = WindowHelper::windows(all, application);
    ASSERT_EQ(owned.size(), 2);
    EXPECT_EQ(owned[1].frame, QRectF(9, 9, 5, 5));
    EXPECT_TRUE(WindowHelper::windows(std::nullopt, application).isEmpty());
    EXPECT_TRUE(WindowHelper::windows(all, std::nullopt).isEmpty());
}

TEST_F(SimulatedSource, FirstWindowFrameIsTheFrontmostMatchFlipped) {
    const qreal screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    QVariantMap nameless = describe(QString(), QRectF(0, 100, 900, 200));
    nameless.remove(WindowInfoKey::ownerName);
    list->setWindows({describe(QStringLiteral("Safari"), QRectF(0, 0, 300, 300)),
                      describe(QStringLiteral("Safari"), QRectF(50, 100, 834, 650)),
                      describe(QStringLiteral("Safari"), QRectF(60, 100, 834, 600)), nameless});
    EXPECT_EQ(WindowHelper::firstWindowFrame({QStringLiteral("Safari")}, WindowHelper::isSafariSettingsWindowFrame),
              QRectF(50, screenHeight - 750, 834, 650));
    // A window without owner name matches the empty name.
    EXPECT_EQ(WindowHelper::firstWindowFrame({QString()}, WindowHelper::isSystemSettingsWindowFrame),
              QRectF(0, screenHeight - 300, 900, 200));
    EXPECT_EQ(WindowHelper::firstWindowFrame({QStringLiteral("Finder")}, [](const QRectF &) { return true; }),
              std::nullopt);
}

TEST(WindowFramePredicates, SettingsWindowSizes) {
    EXPECT_TRUE(WindowHelper::isSafariSettingsWindowFrame(QRectF(0, 0, 834, 650)));
    EXPECT_FALSE(WindowHelper::isSafariSettingsWindowFrame(QRectF(0, 0, 834, 700)));
    EXPECT_FALSE(WindowHelper::isSafariSettingsWindowFrame(QRectF(0, 0, 830, 650)));
    EXPECT_FALSE(WindowHelper::isSafariSettingsWindowFrame(QRectF(0, 0, 840, 650)));
    EXPECT_TRUE(WindowHelper::isSystemSettingsWindowFrame(QRectF(0, 0, 401, 10)));
    EXPECT_FALSE(WindowHelper::isSystemSettingsWindowFrame(QRectF(0, 0, 400, 10)));
}

// Rectangles ---------------------------------------------------------------------------------

TEST(BottomLeftOfNonEmpty, TakesTheOuterLeftAndBottomEdges) {
    EXPECT_EQ(bottomLeftOfNonEmpty({}), std::nullopt);
    EXPECT_EQ(bottomLeftOfNonEmpty({QRectF(1, 1, 0, 5), QRectF(1, 1, 5, 0)}), std::nullopt);
    EXPECT_EQ(bottomLeftOfNonEmpty({QRectF(10, 20, 30, 5), QRectF(5, 40, 0, 10)}), QPointF(10, 25));
    EXPECT_EQ(bottomLeftOfNonEmpty({QRectF(10, 20, 30, 5), QRectF(-5, 0, 2, 2), QRectF(50, 30, 1, 1)}),
              QPointF(-5, 31));
}

QProcessEnvironment platform(const QString &name) {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), name);
    return environment;
}

using ScreenOf1080 = ChildSuite;
TESTSUPPORT_CHILD_CASES("ScreenOf1080.*");

TEST_F(ScreenOf1080, FlipTurnsBetweenTheTwoOrigins) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().height(), 1080);
    EXPECT_EQ(flippedForPrimaryScreen(QRectF(5, 100, 50, 200)), QRectF(5, 780, 50, 200));
    EXPECT_EQ(flippedForPrimaryScreen(QRectF(5, 780, 50, 200)), QRectF(5, 100, 50, 200));
}

TEST(FlippedForPrimaryScreen, UsesThePrimaryScreenHeight) {
    QTemporaryFile configuration;
    ASSERT_TRUE(configuration.open());
    configuration.write(R"({"screens": [{"name": "main", "x": 0, "y": 0, "width": 1920, "height": 1080}]})");
    configuration.close();
    EXPECT_EQ(runSuiteInChild(QStringLiteral("ScreenOf1080"),
                              platform(QStringLiteral("offscreen:configfile=") + configuration.fileName()), 30000),
              0);
}

// Keeps the window list's log lines.
class WindowListLines : public LogSink {
public:
    void write(const LogRecord &record) override {
        if (record.category == QStringLiteral("WindowList"))
            lines.append(record.message);
    }
    QStringList lines;
};

TEST(X11Source, WithoutAnX11DisplayTheListIsEmptyAndSaysSoOnce) {
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        GTEST_SKIP() << "this run has an X11 display";
    const auto sink = std::make_shared<WindowListLines>();
    Logging::addSink(sink);
    const std::shared_ptr<WindowListSource> source = makeX11WindowList();
    const ScopedService<WindowListSource> installed(WindowListSource::slot(), source);
    for (int call = 0; call < 3; ++call)
        EXPECT_TRUE(source->copyWindowInfo().isEmpty());
    Logging::removeSink(sink);
    EXPECT_EQ(sink->lines, QStringList{QStringLiteral("🪟 The window list is empty: there is no X11 display")});
    EXPECT_TRUE(WindowHelper::getWindows({}, {WindowLayer::apps}).isEmpty());
}

// Under X11 ----------------------------------------------------------------------------------

// This process's windows in the list, front to back.
QList<Window> ownWindows() {
    QList<Window> own;
    for (const Window &window : WindowHelper::getWindows({}, {WindowLayer::apps})) {
        if (window.ownerPid == qint64(getpid()))
            own.append(window);
    }
    return own;
}

// The whole list, for failure messages.
std::string listing() {
    std::string text;
    for (const QVariantMap &description : WindowListSource::shared()->copyWindowInfo())
        text += QDebug::toString(description).toStdString() + '\n';
    return text.empty() ? "(no windows)" : text;
}

std::optional<qint64> windowNumber(const QWindow &window) { return qint64(window.winId()); }

// Lists the windows through the X11 source, as the program does.
class UnderX11 : public ChildSuite {
private:
    ScopedService<WindowListSource> m_installed{WindowListSource::slot(), makeX11WindowList()};
};
TESTSUPPORT_CHILD_CASES("UnderX11.*");

TEST_F(UnderX11, ListsOurWindowsFrontToBackWithPidAndFrame) {
    QWindow back, front;
    back.setGeometry(100, 120, 320, 200);
    front.setGeometry(300, 260, 240, 180);
    back.show();
    // The session's first window: on a loaded machine the window manager, though it has announced
    // itself, can take well over ten seconds to take it in.
    ASSERT_TRUE(waitFor([&] { return ownWindows().size() == 1; }, 30000)) << listing();
    front.show();
    front.raise();
    ASSERT_TRUE(waitFor([&] {
        const QList<Window> windows = ownWindows();
        return windows.size() == 2 && windows[0].number == windowNumber(front) &&
               windows[0].frame == QRectF(front.frameGeometry()) && windows[1].frame == QRectF(back.frameGeometry());
    })) << listing();

    const QList<Window> windows = ownWindows();
    EXPECT_EQ(windows[1].number, windowNumber(back));
    for (const Window &window : windows) {
        EXPECT_EQ(window.layer, 0);
        EXPECT_EQ(window.isOnscreen, true);
        EXPECT_EQ(window.alpha, 1.0);
        EXPECT_EQ(window.ownerName, QCoreApplication::applicationName());  // the WM_CLASS class: the program's name
    }
    // The window manager's decorations are part of the frame.
    EXPECT_GT(windows[0].frame->height(), front.height());
    EXPECT_TRUE(windows[0].frame->contains(QRectF(front.geometry())));

    back.raise();
    ASSERT_TRUE(waitFor([&] {
        const QList<Window> reordered = ownWindows();
        return reordered.size() == 2 && reordered[0].number == windowNumber(back);
    })) << listing();
}

TEST_F(UnderX11, LeavesOutAMinimisedWindow) {
    QWindow kept, minimised;
    kept.setGeometry(50, 50, 200, 150);
    minimised.setGeometry(400, 300, 200, 150);
    kept.show();
    minimised.show();
    ASSERT_TRUE(waitFor([&] { return ownWindows().size() == 2; })) << listing();
    minimised.showMinimized();
    ASSERT_TRUE(waitFor([&] { return ownWindows().size() == 1; })) << listing();
    EXPECT_EQ(ownWindows()[0].number, windowNumber(kept));
}

// Qt's warnings, collected while the object lives.
class CapturedMessages {
public:
    CapturedMessages() {
        messages().clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) { messages().append(message); });
    }
    ~CapturedMessages() { qInstallMessageHandler(m_previous); }

    static QStringList &messages() {
        static QStringList collected;
        return collected;
    }

private:
    QtMessageHandler m_previous;
};

TEST_F(UnderX11, SkipsAWindowThatVanishesMidQueryWithoutAnXError) {
    QWindow kept;
    kept.setGeometry(80, 80, 200, 150);
    kept.show();

    // A window of our own making, so that Qt knows nothing of it and never touches it again.
    xcb_connection_t *connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto free = [](void *pointer) { std::free(pointer); };
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(free)> pidAtom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 11, "_NET_WM_PID"), nullptr), free);
    ASSERT_TRUE(pidAtom);
    const xcb_window_t doomed = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, doomed, screen->root, 300, 300, 120, 90, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const uint32_t pid = uint32_t(getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, doomed, pidAtom->atom, XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(connection, doomed);
    xcb_flush(connection);
    ASSERT_TRUE(waitFor([&] { return ownWindows().size() == 2; })) << listing();

    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.debug=true"));  // where Qt reports X errors
    const CapturedMessages captured;
    // Destroyed in the same batch of requests that starts the query: the window manager still
    // lists it, and every request about it fails.
    xcb_destroy_window(connection, doomed);
    const QList<Window> listed = ownWindows();
    ASSERT_EQ(listed.size(), 1) << listing();
    EXPECT_EQ(listed[0].number, windowNumber(kept));
    waitFor([] { return false; }, 300);  // an error sent to Qt would arrive meanwhile
    QLoggingCategory::setFilterRules(QString());
    const QStringList errors = CapturedMessages::messages().filter(QStringLiteral("XCB error"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(UnderX11, ScreenIsARandROutput) {
    EXPECT_TRUE(displayID(QGuiApplication::primaryScreen()).has_value())
        << QGuiApplication::primaryScreen()->name().toStdString();
}

TEST_F(UnderX11, PasteboardCountsOwnWritesOnce) {
    Pasteboard &pasteboard = Pasteboard::general();
    const qint64 before = pasteboard.changeCount();
    EXPECT_EQ(pasteboard.setString(QStringLiteral("written")), before + 1);
    waitFor([] { return false; }, 300);  // let the server's notices arrive
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
}

TEST(X11Source, ListsWindowsUnderXvfbWithOpenbox) {
    if (!requirePrograms({QStringLiteral("Xvfb"), QStringLiteral("openbox")}))
        return;
    EXPECT_EQ(runSuiteUnderXvfb(QStringLiteral("UnderX11")), 0);
}

}  // namespace
