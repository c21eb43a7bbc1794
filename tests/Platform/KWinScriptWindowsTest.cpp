// KWin's windows through our script: the receiver hears KWin's connection only and checks
// every value, the loader loads the script once per KWin, and the script speaks to KWin 5 and 6.

#include "Platform/Accessibility/Wayland/KWinScriptWindows.h"
#include "Platform/Accessibility/Wayland/KWinWindowReport.h"
#include "Platform/Accessibility/Wayland/KWinWindowsScript.h"

#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/PrivateBus.h"
#include "support/WaitFor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QFile>
#include <QJSEngine>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Platform;

namespace {
const QString windowId = QStringLiteral("{1b4e28ba-2fa1-11d2-883f-0016d3cca427}");

// A window at `at` 600 by 400: one that decorates itself with shadows 24 px wide around it, or
// one in KWin's decoration (a 30 px title bar, 4 px borders). KWin 5.27 flags only X11 windows
// as decorating themselves (`flagged`).
QByteArray report(const QString &id, int pid, bool clientSide, QPoint at, bool minimized = false, bool flagged = true) {
    const QRect window(at, QSize(600, 400));
    const QRect frame = clientSide ? window : window.adjusted(-4, -30, 4, 4);
    const QRect buffer = clientSide ? window.adjusted(-24, -24, 24, 24) : window;
    return QStringLiteral(R"({"id":"%1","pid":%2,"caption":"Notes","frame":{"x":%3,"y":%4,"width":%5,"height":%6},)"
                          R"("buffer":{"x":%7,"y":%8,"width":%9,"height":%10},"clientSideDecorated":%11,)"
                          R"("minimized":%12,"xwayland":false})")
        .arg(id)
        .arg(pid)
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(buffer.x())
        .arg(buffer.y())
        .arg(buffer.width())
        .arg(buffer.height())
        .arg(clientSide && flagged ? "true" : "false")
        .arg(minimized ? "true" : "false")
        .toUtf8();
}

TEST(KWinWindowReport, KeepsWhatKWinSaysAndRefusesWhatNoKWinWould) {
    const Result<KWinWindowReport> decorated = decodeKWinWindowReport(report(windowId, 4242, true, {100, 50}));
    ASSERT_TRUE(decorated) << decorated.error().description().toStdString();
    EXPECT_EQ(decorated->window.geometry, QRectF(100, 50, 600, 400));
    EXPECT_EQ(decorated->buffer, QRectF(76, 26, 648, 448));
    EXPECT_EQ(decorated->window.pid, 4242);
    EXPECT_EQ(decorated->window.clientSideDecorated, true);
    // KWin draws the decoration around the buffer: the client area is the buffer.
    const Result<KWinWindowReport> framed = decodeKWinWindowReport(report(windowId, 4242, false, {100, 50}));
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->window.geometry, QRectF(100, 50, 600, 400));
    EXPECT_EQ(framed->window.clientSideDecorated, false);
    // A Wayland window with its own shadows, which KWin 5.27 does not flag, decorates itself.
    const Result<KWinWindowReport> unflagged =
        decodeKWinWindowReport(report(windowId, 4242, true, {100, 50}, false, false));
    ASSERT_TRUE(unflagged);
    EXPECT_EQ(unflagged->window.geometry, QRectF(100, 50, 600, 400));
    EXPECT_EQ(unflagged->window.clientSideDecorated, true);

    const QByteArray good = report(windowId, 4242, true, {100, 50});
    const struct {
        const char *what;
        QByteArray from;
        QByteArray to;
    } spoiled[] = {
        {"an id that is no UUID", windowId.toUtf8(), "../../etc"},
        {"a negative pid", "\"pid\":4242", "\"pid\":-1"},
        {"a pid beyond pid_max", "\"pid\":4242", "\"pid\":4194305"},
        {"a fractional pid", "\"pid\":4242", "\"pid\":42.5"},
        {"a pid as text", "\"pid\":4242", "\"pid\":\"4242\""},
        {"a coordinate far off", "\"x\":100", "\"x\":1e9"},
        {"an empty frame", "\"width\":600", "\"width\":0"},
        {"a rectangle without height", ",\"height\":400", ""},
        {"a flag as a number", "\"minimized\":false", "\"minimized\":0"},
        {"a caption that is no text", "\"caption\":\"Notes\"", "\"caption\":7"},
        {"a caption far too long", "\"Notes\"", '"' + QByteArray(5000, 'a') + '"'},
        {"no JSON", "{", "["},
    };
    for (const auto &[what, from, to] : spoiled) {
        QByteArray text = good;
        text.replace(from, to);
        EXPECT_FALSE(decodeKWinWindowReport(text)) << what;
    }
}

// The script in a JavaScript engine, with a workspace of KWin 5's or KWin 6's names.
TEST(KWinWindowsScript, ReportsWindowsMovesActivationAndClosingOnKWin5And6) {
    for (const bool kwin6 : {false, true}) {
        QJSEngine engine;
        const QString fakeKWin = QStringLiteral(R"js(
            function Signal() { this.slots = []; }
            Signal.prototype.connect = function (slot) { this.slots.push(slot); };
            Signal.prototype.fire = function (value) { this.slots.forEach(function (slot) { slot(value); }); };
            var calls = [];
            function callDBus() { calls.push(Array.prototype.slice.call(arguments)); }
            var notes = { internalId: "%1", pid: 4242, caption: "Notes", normalWindow: true, clientSideDecorated: true,
                          frameGeometry: { x: 100, y: 50, width: 600, height: 400 },
                          bufferGeometry: { x: 76, y: 26, width: 648, height: 448 },
                          frameGeometryChanged: new Signal() };
            var panel = { internalId: "{00000000-0000-0000-0000-000000000001}", pid: 7, normalWindow: false };
            var added = new Signal(), removed = new Signal(), activated = new Signal();
            var workspace = %2
                ? { windowList: function () { return [notes, panel]; }, windowAdded: added, windowRemoved: removed,
                    windowActivated: activated, activeWindow: notes }
                : { clientList: function () { return [notes, panel]; }, clientAdded: added, clientRemoved: removed,
                    clientActivated: activated, activeClient: notes };
        )js")
                                     .arg(windowId, kwin6 ? QStringLiteral("true") : QStringLiteral("false"));
        ASSERT_FALSE(engine.evaluate(fakeKWin).isError());
        const QJSValue ran = engine.evaluate(QString::fromUtf8(kwinWindowsScript(QStringLiteral(":1.42"))));
        ASSERT_FALSE(ran.isError()) << ran.toString().toStdString() << (kwin6 ? " (KWin 6)" : " (KWin 5)");
        ASSERT_FALSE(engine
                         .evaluate(QStringLiteral("notes.frameGeometry = { x: 300, y: 60, width: 600, height: 400 };"
                                                  "notes.frameGeometryChanged.fire(notes); activated.fire(null);"
                                                  "removed.fire(notes);"))
                         .isError());

        const QVariantList calls = engine.globalObject().property(QStringLiteral("calls")).toVariant().toList();
        ASSERT_EQ(calls.size(), 5) << (kwin6 ? "KWin 6" : "KWin 5");
        QStringList methods;
        for (const QVariant &call : calls) {
            const QVariantList arguments = call.toList();
            ASSERT_EQ(arguments.size(), 5);
            EXPECT_EQ(arguments[0].toString(), u":1.42");
            EXPECT_EQ(arguments[1].toString(), QString::fromLatin1(kwinWindowsPath));
            EXPECT_EQ(arguments[2].toString(), QString::fromLatin1(kwinWindowsInterface));
            methods << arguments[3].toString();
        }
        EXPECT_EQ(methods, (QStringList{"Window", "Activated", "Window", "Activated", "Closed"}));
        const QVariantList moved = calls[2].toList();
        const Result<KWinWindowReport> decoded = decodeKWinWindowReport(moved[4].toString().toUtf8());
        ASSERT_TRUE(decoded) << decoded.error().description().toStdString();
        EXPECT_EQ(decoded->window.geometry, QRectF(300, 60, 600, 400));
        EXPECT_EQ(decoded->window.pid, 4242);
        EXPECT_EQ(calls[1].toList()[4].toString(), windowId);
        EXPECT_EQ(calls[3].toList()[4].toString(), QString());
        EXPECT_EQ(calls[4].toList()[4].toString(), windowId);
    }
}

TEST(KWinWindowsScript, TheReceiversNameCannotEndItsText) {
    const QByteArray script = kwinWindowsScript(QStringLiteral("a\"; evil(); \""));
    QJSEngine engine;
    engine.evaluate(
        QStringLiteral("var workspace = { clientList: function () { return []; }, "
                       "clientAdded: { connect: function () {} }, clientRemoved: { connect: function () {} }, "
                       "clientActivated: { connect: function () {} } };"
                       "function callDBus() {} var evilRan = false; function evil() { evilRan = true; }"));
    ASSERT_FALSE(engine.evaluate(QString::fromUtf8(script)).isError());
    EXPECT_FALSE(engine.globalObject().property(QStringLiteral("evilRan")).toBool());
}

// KWin's scripting interface on a connection of its own, answered on a thread of its own (the
// program blocks on its last call, the unloading).
class FakeKWinScripting final : public QDBusVirtualObject {
public:
    bool refuse = false;

    QStringList calls() const {
        const QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    QString scriptPath() const {
        const QMutexLocker lock(&m_mutex);
        return m_scriptPath;
    }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override {
        const QString method = message.member();
        QVariant answer;
        {
            const QMutexLocker lock(&m_mutex);
            const QVariantList arguments = message.arguments();
            m_calls << (method + (arguments.size() >= 2   ? u' ' + arguments[1].toString()
                                  : arguments.size() == 1 ? u' ' + arguments[0].toString()
                                                          : QString()));
            if (method == u"loadScript") {
                m_scriptPath = arguments.value(0).toString();
                answer = refuse ? -1 : 3;
            } else if (method == u"unloadScript") {
                answer = true;
            }
        }
        QDBusMessage reply = message.createReply();
        if (answer.isValid())
            reply << answer;
        return connection.send(reply);
    }
    QString introspect(const QString &) const override { return {}; }

private:
    mutable QMutex m_mutex;
    QStringList m_calls;
    QString m_scriptPath;
};

class KWinScriptWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_address = TestSupport::startPrivateBus(m_daemon);
        ASSERT_FALSE(m_address.isEmpty()) << "dbus-daemon did not start";
        m_scriptingThread.start();
        m_program = std::make_unique<QDBusConnection>(connect(QStringLiteral("kwin-test-program")));
    }
    void TearDown() override {
        for (const QString &name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        m_scriptingThread.quit();
        m_scriptingThread.wait();
        TestSupport::stopProcess(m_daemon);
    }

    QDBusConnection connect(const QString &name) {
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }
    // A KWin on the bus: its name and its scripting interface.
    QDBusConnection startKWin(const QString &connectionName, FakeKWinScripting &scripting) {
        QDBusConnection kwin = connect(connectionName);
        scripting.moveToThread(&m_scriptingThread);
        EXPECT_TRUE(kwin.registerVirtualObject(QStringLiteral("/Scripting"), &scripting));
        EXPECT_TRUE(kwin.registerService(QStringLiteral("org.kde.KWin")));
        return kwin;
    }
    // Calls the program's receiver from that connection; the error's name, or empty.
    QString callReceiver(QDBusConnection &caller, const QString &method, const QString &argument) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(m_program->baseService(), QString::fromLatin1(kwinWindowsPath),
                                           QString::fromLatin1(kwinWindowsInterface), method);
        call << argument;
        QDBusPendingCallWatcher watcher(caller.asyncCall(call));
        EXPECT_TRUE(TestSupport::waitFor([&] { return watcher.isFinished(); }));
        return watcher.isError() ? watcher.error().name() : QString();
    }

    QProcess m_daemon;
    QString m_address;
    QStringList m_connections;
    QThread m_scriptingThread;
    std::unique_ptr<QDBusConnection> m_program;
    QTemporaryDir m_data;
};

TEST_F(KWinScriptWindowsTest, LoadsTheScriptAndBelievesOnlyKWin) {
    FakeKWinScripting scripting;
    QDBusConnection kwin = startKWin(QStringLiteral("kwin-test-kwin"), scripting);
    QDBusConnection impostor = connect(QStringLiteral("kwin-test-impostor"));
    const QString scriptPath = m_data.filePath(QStringLiteral("kwin/windows.js"));
    {
        const std::shared_ptr<KWinScriptWindows> windows = KWinScriptWindows::start(*m_program, scriptPath);
        ASSERT_TRUE(windows);
        ASSERT_TRUE(TestSupport::waitFor([&] { return scripting.calls().size() == 3; }));
        EXPECT_EQ(scripting.calls(),
                  (QStringList{"unloadScript orthova-windows", "loadScript orthova-windows", "start"}));
        EXPECT_EQ(scripting.scriptPath(), scriptPath);
        QFile script(scriptPath);
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        EXPECT_TRUE(script.readAll().contains('"' + m_program->baseService().toUtf8() + '"'));
        EXPECT_TRUE(windows->placesWindows.value()) << "the script runs";

        std::vector<std::optional<CompositorWindow>> focus;
        std::vector<QString> notices;
        QObject::connect(windows.get(), &KWinScriptWindows::focusChanged,
                         [&](auto window) { focus.push_back(window); });
        QObject::connect(windows.get(), &KWinScriptWindows::noticed,
                         [&](int, const QString &, const QString &notice) { notices.push_back(notice); });

        {
            const LogCapture log(LogCapture::Filter{.category = QStringLiteral("KWinScriptReceiver")});
            EXPECT_EQ(callReceiver(impostor, "Window", report(windowId, 4242, true, {100, 50})),
                      u"org.freedesktop.DBus.Error.AccessDenied");
            EXPECT_EQ(callReceiver(impostor, "Activated", windowId), u"org.freedesktop.DBus.Error.AccessDenied");
            EXPECT_TRUE(windows->windows().empty());
            EXPECT_EQ(log.lines().size(), 1);
        }

        // KWin activates a new window before it reports it: the focus changes once both came.
        EXPECT_EQ(callReceiver(kwin, "Activated", windowId), QString());
        EXPECT_TRUE(focus.empty());
        EXPECT_EQ(callReceiver(kwin, "Window", report(windowId, 4242, true, {100, 50})), QString());
        EXPECT_EQ(windows->toplevelGeometry(4242, QString()),
                  (ToplevelGeometry{QRectF(100, 50, 600, 400), QRectF(76, 26, 648, 448), true}));
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focus.back()->pid, 4242);

        EXPECT_EQ(callReceiver(kwin, "Window", report(windowId, 4242, true, {300, 60})), QString());
        EXPECT_EQ(notices, std::vector<QString>{"AXWindowMoved"});
        EXPECT_EQ(windows->toplevelGeometry(4242, QString())->windowGeometry, QRectF(300, 60, 600, 400));
        // A card of the program's takes a click: KWin clears its active window, the host stays
        // in front.
        EXPECT_EQ(callReceiver(kwin, "Activated", QString()), QString());
        EXPECT_EQ(focus.size(), 1u);
        ASSERT_TRUE(windows->focusedWindow());
        EXPECT_EQ(windows->focusedWindow()->pid, 4242);

        // A value no KWin sends: the window it names is forgotten rather than misplaced.
        EXPECT_EQ(callReceiver(kwin, "Window", report(windowId, -5, true, {300, 60})),
                  u"org.freedesktop.DBus.Error.InvalidArgs");
        EXPECT_EQ(windows->toplevelGeometry(4242, QString()), std::nullopt);
        ASSERT_EQ(focus.size(), 2u);
        EXPECT_EQ(focus.back(), std::nullopt);

        EXPECT_EQ(callReceiver(kwin, "Window", report(windowId, 4242, true, {300, 60}, true)), QString());
        EXPECT_EQ(windows->toplevelGeometry(4242, QString()), std::nullopt) << "a minimised window places nothing";
        EXPECT_EQ(callReceiver(kwin, "Closed", windowId), QString());
        EXPECT_TRUE(windows->windows().empty());
    }
    EXPECT_EQ(scripting.calls().back(), u"unloadScript orthova-windows") << "unloaded when the program ends";
}

TEST_F(KWinScriptWindowsTest, LoadsOnceMoreIntoAKWinThatComesAgainButNotIntoOneAfterARefusal) {
    FakeKWinScripting first;
    QDBusConnection kwin = startKWin(QStringLiteral("kwin-test-first"), first);
    const std::shared_ptr<KWinScriptWindows> windows =
        KWinScriptWindows::start(*m_program, m_data.filePath(QStringLiteral("windows.js")));
    ASSERT_TRUE(windows);
    ASSERT_TRUE(TestSupport::waitFor([&] { return first.calls().contains(u"start"); }));
    ASSERT_EQ(callReceiver(kwin, "Window", report(windowId, 4242, false, {100, 50})), QString());
    ASSERT_TRUE(windows->placesWindows.value());

    // KWin restarts: what it knew goes, the old connection's word no longer counts, and the new
    // KWin gets the script.
    const LogCapture log(LogCapture::Filter{.category = QStringLiteral("KWinScriptLoader")});
    ASSERT_TRUE(kwin.unregisterService(QStringLiteral("org.kde.KWin")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !windows->placesWindows.value(); }));
    EXPECT_TRUE(windows->windows().empty());
    EXPECT_EQ(windows->toplevelGeometry(4242, QString()), std::nullopt);
    FakeKWinScripting second;
    QDBusConnection restarted = startKWin(QStringLiteral("kwin-test-second"), second);
    ASSERT_TRUE(TestSupport::waitFor([&] { return windows->placesWindows.value(); }));
    EXPECT_EQ(second.calls().count(u"loadScript orthova-windows"), 1);
    EXPECT_EQ(callReceiver(kwin, "Window", report(windowId, 4242, false, {100, 50})),
              u"org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(callReceiver(restarted, "Window", report(windowId, 4242, false, {100, 50})), QString());

    // The next KWin refuses it: nothing is placed, one line says why, and no KWin after it is
    // asked, so nothing loops.
    ASSERT_TRUE(restarted.unregisterService(QStringLiteral("org.kde.KWin")));
    FakeKWinScripting third;
    third.refuse = true;
    QDBusConnection refusing = startKWin(QStringLiteral("kwin-test-third"), third);
    const auto refusals = [&] {
        return std::ranges::count_if(log.lines(), [](const QString &line) { return line.contains(u"refused"); });
    };
    ASSERT_TRUE(TestSupport::waitFor([&] { return refusals() > 0; }));
    EXPECT_FALSE(third.calls().contains(u"start"));
    EXPECT_FALSE(windows->placesWindows.value());
    ASSERT_TRUE(refusing.unregisterService(QStringLiteral("org.kde.KWin")));
    FakeKWinScripting fourth;
    QDBusConnection again = startKWin(QStringLiteral("kwin-test-fourth"), fourth);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return std::ranges::any_of(log.lines(),
                                   [&](const QString &line) { return line.contains(again.baseService()); });
    }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(fourth.calls().isEmpty());
    EXPECT_FALSE(windows->placesWindows.value());
    EXPECT_EQ(refusals(), 1);
    EXPECT_EQ(first.calls().count(u"loadScript orthova-windows"), 1);
}

// Quitting leaves the event loop while the program's objects stay (some to the process's end):
// KWin hears of it then, and only once.
TEST_F(KWinScriptWindowsTest, UnloadsTheScriptWhenTheEventLoopEnds) {
    FakeKWinScripting scripting;
    QDBusConnection kwin = startKWin(QStringLiteral("kwin-test-kwin"), scripting);
    std::shared_ptr<KWinScriptWindows> windows =
        KWinScriptWindows::start(*m_program, m_data.filePath(QStringLiteral("windows.js")));
    ASSERT_TRUE(windows);
    ASSERT_TRUE(TestSupport::waitFor([&] { return scripting.calls().contains(u"start"); }));
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    EXPECT_EQ(scripting.calls().back(), u"unloadScript orthova-windows") << "still loaded after the quit";
    const qsizetype calls = scripting.calls().size();
    windows.reset();
    EXPECT_EQ(scripting.calls().size(), calls);
}

// A quit while KWin's answers to the load are still on their way: whatever they set off, KWin
// is left without the script.
TEST_F(KWinScriptWindowsTest, AQuitWhileTheScriptLoadsLeavesKWinWithoutIt) {
    FakeKWinScripting scripting;
    QDBusConnection kwin = startKWin(QStringLiteral("kwin-test-kwin"), scripting);
    const std::shared_ptr<KWinScriptWindows> windows =
        KWinScriptWindows::start(*m_program, m_data.filePath(QStringLiteral("windows.js")));
    ASSERT_TRUE(windows);
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    // KWin's late answers are handled, and what they sent reaches KWin before these questions.
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::processEvents();
        QDBusMessage ask =
            QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                           QStringLiteral("org.kde.kwin.Scripting"), QStringLiteral("isScriptLoaded"));
        ask << QStringLiteral("orthova-windows");
        m_program->call(ask);
    }
    const QStringList calls = scripting.calls();
    EXPECT_GT(calls.lastIndexOf(u"unloadScript orthova-windows"), calls.lastIndexOf(u"loadScript orthova-windows"))
        << calls.join(u", ").toStdString();
}

TEST_F(KWinScriptWindowsTest, NoKWinNoProvider) {
    EXPECT_EQ(KWinScriptWindows::start(*m_program, m_data.filePath(QStringLiteral("windows.js"))), nullptr);
}

}  // namespace
