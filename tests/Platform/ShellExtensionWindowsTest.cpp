// GNOME Shell's windows as the program's extension tells them, against a stand-in for its
// service on a private bus: what is asked and when, and what is not believed.
#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/GlobalEvents/GnomeShell/ShellPointerEvents.h"
#include "Platform/OverlayWindows/OverlayPointerEvents.h"
#include "Platform/Pasteboard/GnomeShell/ShellClipboardPaste.h"
#include "Platform/Pasteboard/Wayland/PasteKeys.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/WindowList/GnomeShell/ShellWindowStacking.h"
#include "Platform/Workspace/GnomeShell/ShellExtension.h"
#include "support/ChildProcess.h"
#include "support/PrivateBus.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>

using namespace Platform;
using TestSupport::waitFor;

namespace {

using ServiceWindow = ShellExtensionWindows::Window;

const QString path = QLatin1String(ShellExtension::servicePath);
const QString interface = QLatin1String(ShellExtension::serviceInterface);
const QString name = QLatin1String(ShellExtension::serviceName);

// The extension's service as seen from the bus, answering from a thread of its own while the
// program's calls block the main thread.
class StandInService final : public QDBusVirtualObject {
public:
    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        if (message.interface() != interface)
            return false;
        ++calls;
        std::lock_guard lock(mutex);
        QThread::msleep(answerDelay.count());
        if (!refusal.isEmpty())
            return connection.send(
                message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), refusal));
        if (message.member() == u"GetWindows")
            return connection.send(
                message.createReply(wrongAnswer ? QVariant(QStringLiteral("windows")) : QVariant::fromValue(windows)));
        if (message.member() == u"GetPointer")
            return connection.send(message.createReply(QVariantList{pointer.x(), pointer.y()}));
        if (message.member() == u"GetClipboard")
            return connection.send(message.createReply(clipboard));
        if (message.member() == u"SetClipboard") {
            clipboard = message.arguments().value(0).toString();
            return connection.send(message.createReply());
        }
        return false;
    }
    // Which window has the focus (0: none).
    void focus(quint64 window) {
        std::lock_guard lock(mutex);
        for (ServiceWindow &each : windows)
            each.focused = each.id == window;
    }
    QString clipboardNow() {
        std::lock_guard lock(mutex);
        return clipboard;
    }

    std::atomic<int> calls = 0;
    std::mutex mutex;
    QPoint pointer{412, 90};
    QList<ServiceWindow> windows;
    QString refusal;
    bool wrongAnswer = false;
    // A shell busy with its own start answers late.
    std::chrono::milliseconds answerDelay{0};
    QString clipboard = QStringLiteral("the user's own words");
};

class ShellExtensionWindowsOnABus : public testing::Test {
protected:
    void SetUp() override {
        qDBusRegisterMetaType<ServiceWindow>();
        qDBusRegisterMetaType<QList<ServiceWindow>>();
        serving.start();
        service.moveToThread(&serving);
        address = TestSupport::startPrivateBus(daemon);
        ASSERT_FALSE(address.isEmpty());
        extension = QDBusConnection::connectToBus(address, QStringLiteral("shell"));
        service.windows = {
            {7, 300, QStringLiteral("Notes"), true, true, {100, 80, 600, 400}, {74, 54, 652, 452}, {100, 80, 600, 400}},
            {8,
             300,
             QStringLiteral("Preferences"),
             false,
             true,
             {20, 20, 300, 200},
             {0, 0, 340, 240},
             {20, 20, 300, 200}},
            {9,
             301,
             QStringLiteral("Editor"),
             false,
             false,
             {700, 60, 500, 500},
             {700, 60, 500, 500},
             {700, 97, 500, 463}},
        };
        ASSERT_TRUE(extension.registerVirtualObject(path, &service));
        ASSERT_TRUE(extension.registerService(QStringLiteral("org.gnome.Shell")));
        ASSERT_TRUE(extension.registerService(name));
    }
    void TearDown() override {
        extension.unregisterObject(path);
        QDBusConnection::disconnectFromBus(QStringLiteral("shell"));
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        QDBusConnection::disconnectFromBus(QStringLiteral("impostor"));
        TestSupport::stopProcess(daemon);
        serving.quit();
        serving.wait();
    }
    void emitFrom(QDBusConnection &connection, const char *signal, const QVariantList &arguments,
                  const QString &to = {}) {
        QDBusMessage message = QDBusMessage::createTargetedSignal(to, path, interface, QLatin1String(signal));
        message.setArguments(arguments);
        connection.send(message);
    }

    QProcess daemon;
    QString address;
    QThread serving;
    StandInService service;
    QDBusConnection extension{QString()};
    QDBusConnection bus() { return QDBusConnection::connectToBus(address, QStringLiteral("program")); }
};

TEST_F(ShellExtensionWindowsOnABus, PlacesAProcesssWindowByTitleElseItsTopmost) {
    ShellExtensionWindows windows(bus());
    const std::optional<ToplevelGeometry> notes = windows.toplevelGeometry(300, QStringLiteral("Notes"));
    ASSERT_TRUE(notes);
    EXPECT_EQ(*notes, (ToplevelGeometry{QRectF(100, 80, 600, 400), QRectF(74, 54, 652, 452), true}));
    EXPECT_EQ(windows.toplevelGeometry(300, QStringLiteral("Preferences"))->windowGeometry, QRectF(20, 20, 300, 200));
    EXPECT_EQ(windows.toplevelGeometry(300, QStringLiteral("Gone"))->windowGeometry, QRectF(100, 80, 600, 400));
    EXPECT_EQ(windows.toplevelGeometry(301, QString())->clientSideDecorated, false);
    EXPECT_EQ(windows.toplevelGeometry(302, QString()), std::nullopt);
    // Through the rule: GTK 3 drawing its shadows counts from its buffer.
    EXPECT_EQ(windows.windowOrigin(300, {.title = QStringLiteral("Notes"), .toolkit = ToolkitFamily::gtk3}),
              QPointF(74, 54));
    EXPECT_EQ(windows.pointer(), QPoint(412, 90));
}

TEST_F(ShellExtensionWindowsOnABus, AsksAgainOnlyAfterTheServiceToldOfAChange) {
    ShellExtensionWindows windows(bus());
    std::vector<std::pair<quint64, QString>> changes;
    std::vector<uint> focused;
    QObject::connect(&windows, &ShellExtensionWindows::windowChanged,
                     [&](quint64 window, const QString &change) { changes.emplace_back(window, change); });
    QObject::connect(&windows, &ShellExtensionWindows::focusChanged,
                     [&](quint64, uint pid) { focused.push_back(pid); });
    std::vector<QString> notices;
    QObject::connect(&windows, &ShellExtensionWindows::noticed,
                     [&](int pid, const QString &title, const QString &notification) {
                         notices.push_back(QStringLiteral("%1 %2 %3").arg(pid).arg(title, notification));
                     });
    ASSERT_TRUE(windows.windows());
    ASSERT_TRUE(windows.windows());
    EXPECT_EQ(service.calls, 1) << "asked again while nothing changed";

    // Another process sends the same signals straight to the program: not believed.
    QDBusConnection impostor = QDBusConnection::connectToBus(address, QStringLiteral("impostor"));
    const QString program = bus().baseService();
    emitFrom(impostor, "WindowChanged", {quint64(7), QStringLiteral("position")}, program);
    emitFrom(impostor, "FocusChanged", {quint64(9), 301u}, program);
    // The service's own, after them on the bus, are.
    {
        std::lock_guard lock(service.mutex);
        service.windows.front().frame.moveTo(140, 90);
    }
    emitFrom(extension, "WindowChanged", {quint64(7), QStringLiteral("position")}, program);
    emitFrom(extension, "FocusChanged", {quint64(8), 300u}, program);
    ASSERT_TRUE(waitFor([&] { return focused.size() == 1; }));
    EXPECT_EQ(changes, (std::vector<std::pair<quint64, QString>>{{7, QStringLiteral("position")}}));
    EXPECT_EQ(focused, std::vector<uint>{300});
    // The move is told as its window's, with the place asked once at the notice.
    EXPECT_EQ(notices, std::vector<QString>{QStringLiteral("300 Notes AXWindowMoved")});
    EXPECT_EQ(windows.toplevelGeometry(300, QStringLiteral("Notes"))->windowGeometry, QRectF(140, 90, 600, 400));
    EXPECT_EQ(service.calls, 3);

    // A resize is told too; a new title, or a window the service no longer lists, is not a move.
    for (const auto &[window, change] : {std::pair(9, "size"), std::pair(9, "title"), std::pair(42, "position")})
        emitFrom(extension, "WindowChanged", {quint64(window), QLatin1String(change)}, program);
    ASSERT_TRUE(waitFor([&] { return changes.size() == 4; }));
    EXPECT_EQ(notices, (std::vector<QString>{QStringLiteral("300 Notes AXWindowMoved"),
                                             QStringLiteral("301 Editor AXWindowResized")}));
}

// The extension lists native and XWayland windows in one order: the program's own among them.
TEST_F(ShellExtensionWindowsOnABus, StacksTheWindowsAsTheServiceListsThemAndRestacksAtItsSignals) {
    const auto windows = std::make_shared<ShellExtensionWindows>(bus());
    ShellWindowStacking stacking(windows);
    bool restacked = false;
    QObject::connect(&stacking, &WindowStacking::restacked, [&] { restacked = true; });
    EXPECT_EQ(stacking.topmostFirst(), (std::vector<StackedWindow>{{300, QRectF(100, 80, 600, 400)},
                                                                   {300, QRectF(20, 20, 300, 200)},
                                                                   {301, QRectF(700, 60, 500, 500)}}));
    emitFrom(extension, "FocusChanged", {quint64(9), 301u}, bus().baseService());
    EXPECT_TRUE(waitFor([&] { return restacked; }));
}

TEST_F(ShellExtensionWindowsOnABus, KnowsNothingWhileTheServiceRefusesAnswersWronglyOrIsGone) {
    {
        std::lock_guard lock(service.mutex);
        service.refusal = QStringLiteral("Only the program this service was installed for may call it");
    }
    ShellExtensionWindows windows(bus());
    EXPECT_EQ(windows.toplevelGeometry(300, QString()), std::nullopt);
    EXPECT_EQ(windows.pointer(), std::nullopt);
    EXPECT_TRUE(windows.lastFailure().contains(u"AccessDenied")) << windows.lastFailure().toStdString();
    {
        std::lock_guard lock(service.mutex);
        service.refusal.clear();
        service.wrongAnswer = true;
    }
    EXPECT_EQ(windows.windows(), std::nullopt);
    EXPECT_TRUE(windows.lastFailure().contains(u"GetWindows answered s")) << windows.lastFailure().toStdString();

    // Gone, then back: the new owner of the name is the one believed.
    extension.unregisterService(name);
    ASSERT_TRUE(
        waitFor([&] { return windows.windows() == std::nullopt && windows.lastFailure().contains(u"not running"); }));
    {
        std::lock_guard lock(service.mutex);
        service.wrongAnswer = false;
    }
    ASSERT_TRUE(extension.registerService(name));
    EXPECT_TRUE(waitFor([&] { return windows.toplevelGeometry(301, QString()).has_value(); }));
    EXPECT_TRUE(windows.lastFailure().isEmpty());
}

// The program's first question may wait longer than a check does, for a shell that answers late.
TEST_F(ShellExtensionWindowsOnABus, ALongerWaitTakesTheAnswerOfASlowShell) {
    {
        std::lock_guard lock(service.mutex);
        service.answerDelay = ShellExtensionWindows::answerWait + std::chrono::milliseconds(500);
    }
    ShellExtensionWindows windows(bus());
    EXPECT_EQ(windows.windows(), std::nullopt);
    EXPECT_TRUE(windows.lastFailure().contains(u"NoReply")) << windows.lastFailure().toStdString();
    const std::optional<std::vector<ServiceWindow>> answered = windows.windows(std::chrono::seconds(10));
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->size(), 3u);
}

// Another process took the name before the shell: it answers, but nothing it says is believed.
TEST_F(ShellExtensionWindowsOnABus, BelievesNoOwnerOfTheNameButGnomeShell) {
    extension.unregisterService(name);
    QDBusConnection impostor = QDBusConnection::connectToBus(address, QStringLiteral("impostor"));
    StandInService lying;
    lying.windows = service.windows;
    lying.moveToThread(&serving);
    ASSERT_TRUE(impostor.registerVirtualObject(path, &lying));
    ASSERT_TRUE(impostor.registerService(name));
    ShellExtensionWindows windows(bus());
    EXPECT_EQ(windows.toplevelGeometry(300, QString()), std::nullopt);
    EXPECT_EQ(lying.calls, 0);
    EXPECT_TRUE(windows.lastFailure().contains(u"not by GNOME Shell")) << windows.lastFailure().toStdString();
    impostor.unregisterObject(path);
    impostor.unregisterService(name);

    // The shell takes it back.
    ASSERT_TRUE(extension.registerService(name));
    EXPECT_TRUE(waitFor([&] { return windows.toplevelGeometry(301, QString()).has_value(); }));
}

// Over a native window XWayland sees no pointer: the shell's is told, and its moves are asked for
// only while someone follows them and a native window is in front.
TEST_F(ShellExtensionWindowsOnABus, OverANativeWindowThePointerIsTheShells) {
    const auto clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const std::shared_ptr<GlobalEventMonitor> xwayland = GlobalEventMonitor::makeStandIn();
    bool native = false;
    ShellPointerEvents events(xwayland, std::make_shared<ShellExtensionWindows>(bus()), [&] { return native; });
    EXPECT_EQ(events.mouseLocation(), xwayland->mouseLocation());
    native = true;
    EXPECT_EQ(events.mouseLocation(), QPointF(412, 90));

    std::vector<QPointF> moves;
    const std::optional<GlobalEventMonitor::Handle> handle =
        events.addGlobalMonitor(GlobalEvent::maskBit(GlobalEvent::mouseMoved),
                                [&](const GlobalEvent &event) { moves.push_back(event.location); });
    ASSERT_TRUE(handle);
    clock->advance(std::chrono::milliseconds(1000 / ShellPointerEvents::pointerPollsPerSecond));
    clock->advance(std::chrono::milliseconds(1000 / ShellPointerEvents::pointerPollsPerSecond));
    EXPECT_EQ(moves, std::vector<QPointF>{QPointF(412, 90)}) << "a pointer standing still moved";
    {
        std::lock_guard lock(service.mutex);
        service.pointer = QPoint(420, 96);
    }
    native = false;
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(moves.size(), 1u) << "moves told while XWayland's application is in front";
    native = true;
    clock->advance(std::chrono::milliseconds(1000 / ShellPointerEvents::pointerPollsPerSecond));
    EXPECT_EQ(moves.back(), QPointF(420, 96));

    events.removeMonitor(*handle);
    const int asked = service.calls;
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(service.calls, asked) << "asked while nobody follows the pointer";
}

// The button on an overlay that takes the pointer reaches those who listen for it, and only
// them, and only while they listen; the button is held until it is let go.
TEST_F(ShellExtensionWindowsOnABus, TheButtonOnAnOverlayIsHeard) {
    const auto overlay = std::make_shared<OverlayPointerEvents>();
    ShellPointerEvents events(
        GlobalEventMonitor::makeStandIn(), std::make_shared<ShellExtensionWindows>(bus()), [] { return true; },
        overlay);
    QWidget underlines;
    underlines.resize(40, 20);
    overlay->watch(underlines);
    std::vector<std::pair<uint32_t, QPointF>> clicks;
    std::vector<uint32_t> keys;
    const std::optional<GlobalEventMonitor::Handle> clicking = events.addGlobalMonitor(
        GlobalEvent::maskBit(GlobalEvent::leftMouseDown) | GlobalEvent::maskBit(GlobalEvent::leftMouseUp),
        [&](const GlobalEvent &event) { clicks.emplace_back(event.type, event.location); });
    events.addGlobalMonitor(GlobalEvent::maskBit(GlobalEvent::keyDown),
                            [&](const GlobalEvent &event) { keys.push_back(event.type); });
    ASSERT_TRUE(clicking);

    QTest::mousePress(&underlines, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(events.pressedMouseButtons(), Qt::LeftButton);
    QTest::mouseRelease(&underlines, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(events.pressedMouseButtons(), Qt::NoButton);
    QTest::mouseClick(&underlines, Qt::RightButton, {}, QPoint(5, 6));
    const QPointF at = underlines.mapToGlobal(QPointF(5, 6));
    EXPECT_EQ(clicks, (std::vector<std::pair<uint32_t, QPointF>>{{GlobalEvent::leftMouseDown, at},
                                                                 {GlobalEvent::leftMouseUp, at}}));
    EXPECT_TRUE(keys.empty()) << "a click told to a key listener";

    events.removeMonitor(*clicking);
    QTest::mouseClick(&underlines, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(clicks.size(), 2u) << "told after it stopped listening";
}

// The keys of a paste, with what the clipboard held as each went.
class RecordingKeys final : public PasteKeys {
public:
    explicit RecordingKeys(StandInService &service) : m_service(service) {}
    bool ready() const override { return granted; }
    bool askFor() override { return asking; }
    void release() override { released = true; }
    bool pressWithControl(uint32_t keysym) override {
        pressed.push_back(
            QStringLiteral("Control+%1 over \"%2\"").arg(QChar(char16_t(keysym))).arg(m_service.clipboardNow()));
        return true;
    }

    bool granted = true;
    // Whether they are being asked of the user.
    bool asking = false;
    bool released = false;
    std::vector<QString> pressed;

private:
    StandInService &m_service;
};

class ShellClipboardPasteOnABus : public ShellExtensionWindowsOnABus {
protected:
    ShellClipboardPaste makePaste() {
        auto owned = std::make_unique<RecordingKeys>(service);
        keys = owned.get();
        return ShellClipboardPaste(std::make_shared<ShellExtensionWindows>(bus()), std::move(owned),
                                   [this] { return nativeInFront; });
    }

    const std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    const ScopedService<TaskClock> installClock{TaskClock::slot(), clock};
    RecordingKeys *keys = nullptr;
    bool nativeInFront = true;
};

// Control+V over our text in the window in front, and the user's words back a second later,
// unless the user copied something else meanwhile.
TEST_F(ShellClipboardPasteOnABus, PastesIntoTheWindowInFrontAndPutsTheClipboardBack) {
    ShellClipboardPaste paste = makePaste();
    const std::optional<std::int64_t> window = paste.nativeWindowInFront();
    ASSERT_EQ(window, 7);
    ASSERT_EQ(paste.paste(QStringLiteral("test"), *window), ClipboardPaste::Outcome::pasted);
    EXPECT_EQ(keys->pressed, std::vector<QString>{QStringLiteral("Control+v over \"test\"")});
    // A second paste within that second keeps the user's words, not the first paste's.
    ASSERT_EQ(paste.paste(QStringLiteral("tests"), *window), ClipboardPaste::Outcome::pasted);
    clock->advance(ShellClipboardPaste::restoreDelay - std::chrono::milliseconds(1));
    EXPECT_EQ(service.clipboardNow(), QStringLiteral("tests"));
    EXPECT_FALSE(keys->released) << "between two pastes";
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(service.clipboardNow(), QStringLiteral("the user's own words"));
    EXPECT_TRUE(keys->released) << "the pastes are done: the keyboard goes";

    ASSERT_EQ(paste.paste(QStringLiteral("test"), *window), ClipboardPaste::Outcome::pasted);
    {
        std::lock_guard lock(service.mutex);
        service.clipboard = QStringLiteral("copied since");
    }
    clock->advance(ShellClipboardPaste::restoreDelay);
    EXPECT_EQ(service.clipboardNow(), QStringLiteral("copied since"));
}

// Keys asked of the user: the paste waits for the answer and for the window it was for to take
// the focus back from the portal's dialog, but no longer than the portal's dialog takes to go.
TEST_F(ShellClipboardPasteOnABus, AKeyboardAskedForIsAwaitedWithTheFocusBack) {
    for (const bool focusComesBack : {true, false}) {
        SCOPED_TRACE(focusComesBack ? "the focus comes back" : "the focus stays away");
        service.focus(7);
        ShellClipboardPaste paste = makePaste();
        keys->granted = false;
        keys->asking = true;
        ASSERT_EQ(paste.paste(QStringLiteral("test"), 7), ClipboardPaste::Outcome::keysAsked);
        EXPECT_TRUE(keys->pressed.empty());
        service.focus(9);
        keys->granted = true;
        std::optional<bool> answered;
        auto waiting = [](ShellClipboardPaste &pasting, std::optional<bool> &into) -> QCoro::Task<void> {
            into = co_await pasting.keysAnswered();
        }(paste, answered);
        // Virtual time on in steps, each resumption run.
        const auto pass = [&](std::chrono::milliseconds span) {
            for (std::chrono::milliseconds passed{0}; passed <= span && !answered;
                 passed += std::chrono::milliseconds(10)) {
                QCoreApplication::processEvents();
                clock->advance(std::chrono::milliseconds(10));
            }
            QCoreApplication::processEvents();
        };
        pass(std::chrono::milliseconds(500));
        EXPECT_FALSE(answered) << "answered while the dialog had the focus";
        if (focusComesBack)
            service.focus(7);
        pass(ClipboardPaste::focusBackWait);
        EXPECT_EQ(answered, true);
        if (focusComesBack) {
            EXPECT_EQ(paste.paste(QStringLiteral("test"), 7), ClipboardPaste::Outcome::pasted);
        }
    }
}

// Nothing typed, and the clipboard untouched, where the keys would go astray or nowhere.
TEST_F(ShellClipboardPasteOnABus, TypesNothingWhereTheKeysWouldGoAstray) {
    struct Case {
        const char *name;
        std::function<void()> stage;
        ClipboardPaste::Outcome outcome;
    };
    const Case cases[] = {
        {"another window came to the front", [this] { service.focus(9); }, ClipboardPaste::Outcome::focusMoved},
        {"no window has the focus", [this] { service.focus(0); }, ClipboardPaste::Outcome::focusMoved},
        {"the portal granted no keyboard", [this] { keys->granted = false; }, ClipboardPaste::Outcome::failed},
        {"the keyboard is being asked for",
         [this] {
             keys->granted = false;
             keys->asking = true;
         },
         ClipboardPaste::Outcome::keysAsked},
        {"the extension refuses the program",
         [this] {
             std::lock_guard lock(service.mutex);
             service.refusal = QStringLiteral("no");
         },
         ClipboardPaste::Outcome::focusMoved},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        service.focus(7);
        {
            std::lock_guard lock(service.mutex);
            service.refusal.clear();
        }
        ShellClipboardPaste paste = makePaste();
        const std::optional<std::int64_t> window = paste.nativeWindowInFront();
        ASSERT_EQ(window, 7);
        each.stage();
        EXPECT_EQ(paste.paste(QStringLiteral("test"), *window), each.outcome);
        EXPECT_TRUE(keys->pressed.empty());
        EXPECT_EQ(service.clipboardNow(), QStringLiteral("the user's own words"));
    }
    // An XWayland window takes the X display's keys: no native window is in front.
    nativeInFront = false;
    EXPECT_EQ(makePaste().nativeWindowInFront(), std::nullopt);
}

}  // namespace
