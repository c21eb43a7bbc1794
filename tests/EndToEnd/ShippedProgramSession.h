#pragma once

// The program as a user has it, on a private desktop: build/bin/orthova and build/bin/local-backend
// as processes of their own, their folders fresh and private (this process's XDG variables point
// at them, so every program started from here shares them), configured only through their
// files. Nothing here wires the program: whatever a test sees, the program's own start-up made.

#include "RecordingOpener.h"

#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Platform/Json/Json.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildProcess.h"
#include "support/TemporaryXdgHome.h"
#include "support/WaitFor.h"
#include "support/X11Click.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <set>

#include <unistd.h>

inline QString builtProgram(const char *name) { return QStringLiteral(ORTHOVA_BIN_DIR "/") + QLatin1String(name); }

inline bool writeJsonFile(const QString &path, const nlohmann::json &document) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromStdString(document.dump())) > 0;
}

class ShippedProgramSession {
public:
    ShippedProgramSession() {
        // The single-instance lock lives here: another program of ours on the machine must not
        // take our starts for second ones, and later starts from here find ours.
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    ~ShippedProgramSession() {
        TestSupport::stopProcess(program);
        TestSupport::stopProcess(backend);
        TestSupport::stopProcess(keyring);
    }

    // The desktop's keyring, gnome-keyring's Secret Service on the session bus, in a store of
    // its own: with a login keyring unlocked for writes, or, refusing every write, with none to
    // write into, as after a cancelled prompt. Start it while the program is not running: a
    // program that asks meanwhile would have the bus start a keyring of its own.
    bool startKeyring(bool unlocked) {
        TestSupport::stopProcess(keyring);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           work.filePath(QStringLiteral("keyring-%1").arg(++m_keyrings)));
        keyring.setProcessEnvironment(environment);
        keyring.setProcessChannelMode(QProcess::MergedChannels);
        keyring.setStandardOutputFile(work.filePath(QStringLiteral("keyring-%1.log").arg(m_keyrings)));
        QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--components=secrets")};
        // --unlock reads the login keyring's password up to the end of its input, and makes
        // that keyring when there is none.
        const QString password = work.filePath(QStringLiteral("keyring-password"));
        if (unlocked) {
            arguments << QStringLiteral("--unlock");
            QFile file(password);
            if (!file.open(QIODevice::WriteOnly) || file.write("journeys") <= 0)
                return false;
        }
        keyring.setStandardInputFile(unlocked ? password : QProcess::nullDevice());
        keyring.start(QStringLiteral("gnome-keyring-daemon"), arguments);
        if (!keyring.waitForStarted(10000))
            return false;
        return TestSupport::waitFor(
            [] {
                const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
                return bus && bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
            },
            10000);
    }

    // local-backend checking spelling only; a restart keeps its port and its data.
    bool startBackend() {
        const QString configuration = work.filePath(QStringLiteral("backend.json"));
        if (!writeJsonFile(configuration, {{"grammar", {{"enabled", false}}}}))
            return false;
        m_backendLog = work.filePath(QStringLiteral("backend-%1.log").arg(++m_backendStarts));
        backend.setProcessChannelMode(QProcess::MergedChannels);
        backend.setStandardOutputFile(m_backendLog);
        backend.start(builtProgram("local-backend"),
                      {QStringLiteral("--port"), QString::number(m_backendPort), QStringLiteral("--data-dir"),
                       work.filePath(QStringLiteral("backend-data")), QStringLiteral("--config"), configuration});
        const QRegularExpression listening(QStringLiteral("listening on (\\S+)"));
        QString address;
        TestSupport::waitFor(
            [&] {
                const QRegularExpressionMatch match = listening.match(QString::fromUtf8(backendOutput()));
                if (match.hasMatch())
                    address = match.captured(1);
                return !address.isEmpty() || backend.state() == QProcess::NotRunning;
            },
            30000);
        if (address.isEmpty())
            return false;
        backendAddress = address;
        m_backendPort = QUrl(address).port();
        return true;
    }
    void stopBackend() { TestSupport::stopProcess(backend); }

    // What the user's files hold before the first start: the back end's address.
    bool configure() {
        return writeJsonFile(config.filePath(QStringLiteral("Orthova/config.json")),
                             {{"local_backend_url", backendAddress.toStdString()}, {"desktop_backend", "x11"}});
    }

    // extra: variables the program's start sets besides the session's.
    void startProgram(const QProcessEnvironment &extra = {}) {
        m_programLog = work.filePath(QStringLiteral("orthova-%1.log").arg(++m_programStarts));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(extra);
        // Its whole log, private arguments included, for a failure's message and the checks.
        environment.insert(QStringLiteral("ORTHOVA_DEBUG_LOG"), QStringLiteral("1"));
        environment.insert(QStringLiteral("ORTHOVA_LOG_LEVEL"), QStringLiteral("debug"));
        // The journeys press the program's own buttons through AT-SPI, also while the session's
        // accessibility is still off (the first run), where a user clicks them.
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        // What it hands to the desktop's opener is written down, as a browser would get it.
        environment.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(opener.pathBefore(qgetenv("PATH"))));
        // The web engine ends the process of a root user who keeps its sandbox: test machines
        // run as root, so the editor window runs without it there, as in the web windows' tests.
        if (::geteuid() == 0)
            environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        // Into a file, never a pipe: a pipe nobody reads for a while would stop the program
        // at its next log line.
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setStandardOutputFile(m_programLog);
        program.start(builtProgram("orthova"));
        program.waitForStarted(10000);
    }
    // As the user ends it from outside: SIGTERM, which it takes as the session's end.
    void stopProgram() { TestSupport::stopProcess(program); }
    bool programRuns() const { return program.state() == QProcess::Running; }
    pid_t programPid() const { return pid_t(program.processId()); }

    // Another start of the program with these arguments, as a desktop or a user makes it; its
    // exit code (it hands its request to the running program and ends).
    static int startAgain(const QStringList &arguments = {}) {
        QProcess again;
        again.setProcessChannelMode(QProcess::ForwardedChannels);
        again.start(builtProgram("orthova"), arguments);
        if (!again.waitForFinished(30000)) {
            again.kill();
            again.waitForFinished();
            return -1;
        }
        return again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
    }

    // What the program's last start wrote so far; all its starts wrote since the session began.
    QByteArray programOutput() const { return contents(m_programLog); }
    QByteArray wholeProgramOutput() const {
        QByteArray whole;
        for (int start = 1; start <= m_programStarts; ++start)
            whole += contents(work.filePath(QStringLiteral("orthova-%1.log").arg(start)));
        return whole;
    }
    bool programLogged(const QByteArray &text) const { return programOutput().contains(text); }
    // The addresses the program and its windows handed to the desktop's opener, oldest first.
    QStringList openedPages() const { return opener.opened(); }

    // What local-backend wrote since its start: its address, then a line per request.
    QByteArray backendOutput() const { return contents(m_backendLog); }
    QByteArray wholeBackendOutput() const {
        QByteArray whole;
        for (int start = 1; start <= m_backendStarts; ++start)
            whole += contents(work.filePath(QStringLiteral("backend-%1.log").arg(start)));
        return whole;
    }
    qsizetype checkRequests() { return backendOutput().count("POST /v2/check"); }

    xcb_window_t activeWindow() {
        return x11->number(x11->root(), "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW).value_or(XCB_NONE);
    }

    // Whether the process is the program or one it started (its editor window's process).
    bool isProgramProcess(qint64 pid) const {
        if (pid <= 0)
            return false;
        if (pid == programPid())
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // After the name in parentheses: the state, then the parent's id.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 1 && fields[1].toLongLong() == programPid();
    }
    // The program's windows on the screen now, its child's included: managed ones and
    // override-redirect ones.
    std::set<uint32_t> programWindows() {
        std::set<uint32_t> windows;
        std::vector<uint32_t> candidates =
            x11->numbers(x11->root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).value_or(std::vector<uint32_t>());
        xcb_connection_t *connection = x11->connection();
        if (auto *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, x11->root()), nullptr)) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            candidates.insert(candidates.end(), children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        for (const uint32_t window : candidates)
            if (isProgramProcess(x11->processOf(window).value_or(0)) && x11->isViewable(window))
                windows.insert(window);
        return windows;
    }
    // The program's shown window of that title, if any.
    std::optional<uint32_t> programWindowTitled(const QString &title) {
        for (const uint32_t window : programWindows())
            if (x11->bytes(window, "_NET_WM_NAME").value_or(QByteArray()) == title.toUtf8())
                return window;
        return std::nullopt;
    }
    // How many of the program's shown windows have that title.
    int programWindowsTitled(const QString &title) {
        int count = 0;
        for (const uint32_t window : programWindows())
            count += x11->bytes(window, "_NET_WM_NAME").value_or(QByteArray()) == title.toUtf8();
        return count;
    }
    // A program window shown now that was not among `before`.
    std::optional<uint32_t> newProgramWindow(const std::set<uint32_t> &before) {
        for (const uint32_t window : programWindows())
            if (!before.contains(window))
                return window;
        return std::nullopt;
    }
    // The menu-bar item where no tray runs: the program's 28 × 28 button.
    std::optional<QRectF> statusButton() {
        for (const uint32_t window : programWindows())
            if (const std::optional<QRectF> frame = x11->frameOf(window); frame && frame->size() == QSizeF(28, 28))
                return frame;
        return std::nullopt;
    }

    void click(QPoint at) { TestSupport::clickThroughXTest(x11->connection(), at); }

    static QImage grabScreen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

    // How many pixels of the underline's strip under the word have a spelling issue's colour.
    static int underlinePixels(const QImage &screen, const QRectF &word,
                               Orthova::RuleType type = Orthova::RuleType::spelling) {
        const Orthova::Underline underline{QString(), type, word};
        const QRect strip = Platform::qtRectFromAccessibility(underline.strip()).toAlignedRect().adjusted(0, -1, 0, 1);
        const QRgb colour = underline.type.color().rgb();
        int count = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y)
            for (int x = strip.left(); x <= strip.right(); ++x)
                if (screen.rect().contains(x, y) && screen.pixel(x, y) == colour)
                    ++count;
        return count;
    }

    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    TemporaryXdgHome cache{"XDG_CACHE_HOME"};
    TemporaryXdgHome state{"XDG_STATE_HOME"};
    QTemporaryDir runtime;
    QTemporaryDir work;
    RecordingOpener opener;
    std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
    QProcess backend;
    QString backendAddress;
    QProcess program;
    QProcess keyring;

private:
    static QByteArray contents(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int m_backendPort = 0;
    int m_backendStarts = 0;
    int m_programStarts = 0;
    int m_keyrings = 0;
    QString m_backendLog;
    QString m_programLog;
};
