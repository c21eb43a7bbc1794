#pragma once

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Json/Json.h"
#include "Platform/LocalBackendAccess/LocalBackendRecord.h"
#include "Platform/Processes/DetachedProcess.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/X11/XcbConnection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The shipped program as a user starts it, on the desktop this process runs in (scripts/with-desktop):
// local-backend, the text host with its editor focused, and build/bin/orthova, each a process of its own,
// all in fresh XDG folders that this process points its own variables at too (make one before the first
// settings are read). ORTHOVA_BIN_DIR and ORTHOVA_TOOLS_DIR name the built programs. With
// ShippedBackend::programsOwn no back end is configured, and the program starts its own.

// What the kernel counts for a process: CPU time, resident memory and, by thread, how often each
// slept or was put aside (each wake-up of an idle thread is one).
struct ProcessFigures {
    double cpuMs = 0;
    double residentMB = 0;
    std::map<QString, long long> contextSwitches;
};

inline std::optional<ProcessFigures> processFigures(qint64 pid) {
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    QFile stat(folder + QStringLiteral("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The fields after the command's name, which may hold spaces: state is the first, utime the 12th.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    ProcessFigures figures;
    figures.cpuMs = double(fields[11].toLongLong() + fields[12].toLongLong()) * 1000.0 / double(sysconf(_SC_CLK_TCK));
    const auto statusValue = [](const QString &path, const QByteArray &key) {
        QFile status(path);
        if (!status.open(QIODevice::ReadOnly))
            return 0LL;
        long long sum = 0;
        for (const QByteArray &entry : status.readAll().split('\n'))
            if (entry.startsWith(key))
                sum += entry.mid(key.size()).trimmed().split(' ').front().toLongLong();
        return sum;
    };
    figures.residentMB = double(statusValue(folder + QStringLiteral("/status"), "VmRSS:")) / 1024.0;
    for (const QString &task : QDir(folder + QStringLiteral("/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString status = folder + QStringLiteral("/task/") + task + QStringLiteral("/status");
        figures.contextSwitches[task] =
            statusValue(status, "voluntary_ctxt_switches:") + statusValue(status, "nonvoluntary_ctxt_switches:");
    }
    return figures;
}

// The change of a process's figures over a stretch of time, per second where it is a rate.
struct IdleFigures {
    double cpuPercent = 0;
    double residentMB = 0;
    double wakeUpsPerSecond = 0;
};

// Wake-ups count for the threads that lived through the stretch: an ended thread takes its
// counts with it.
inline IdleFigures figuresOver(const ProcessFigures &before, const ProcessFigures &after, double seconds) {
    long long wakeUps = 0;
    for (const auto &[thread, count] : after.contextSwitches)
        if (const auto found = before.contextSwitches.find(thread); found != before.contextSwitches.end())
            wakeUps += count - found->second;
    return {(after.cpuMs - before.cpuMs) / (seconds * 10.0), after.residentMB, double(wakeUps) / seconds};
}

enum class ShippedBackend {
    separate,
    programsOwn,
};

// What start() waits for: the program's first check of the host's text, or only its process (a
// first run, whose onboarding keeps checking off until the user went through it).
enum class ShippedStart {
    untilFirstCheck,
    untilRunning,
};

class ShippedProgram {
public:
    // hostProgram: the text host's file name in ORTHOVA_TOOLS_DIR (text-host, text-host-qt5,
    // text-host-gtk3, text-host-gtk4), which is also the name the workspace knows it by: it has
    // no desktop file.
    explicit ShippedProgram(QString hostProgram = QStringLiteral("text-host"),
                            ShippedBackend backend = ShippedBackend::separate)
        : m_hostProgram(std::move(hostProgram)), m_backendChoice(backend) {
        for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString path = m_work.filePath(QString::fromLatin1(variable));
            QDir().mkpath(path);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv(variable, path.toUtf8());
        }
    }

    ~ShippedProgram() {
        for (QProcess *process : {&m_program, &m_host, &m_backend, &m_keyring}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished();
        }
    }

    // Starts the three and waits for the program's first check of the host's text (or, with
    // untilRunning, for its process only); what went wrong, or nothing.
    std::optional<std::string> start(const QString &hostText, ShippedStart until = ShippedStart::untilFirstCheck) {
        nlohmann::json configuration = {{"desktop_backend", "x11"}};
        if (m_backendChoice == ShippedBackend::separate) {
            if (auto failure = startBackend())
                return failure;
            configuration["local_backend_url"] = m_backendAddress.toStdString();
        }
        QDir().mkpath(m_work.filePath(QStringLiteral("XDG_CONFIG_HOME/Orthova")));
        QFile config(m_work.filePath(QStringLiteral("XDG_CONFIG_HOME/Orthova/config.json")));
        if (!config.open(QIODevice::WriteOnly) || config.write(QByteArray::fromStdString(configuration.dump())) <= 0)
            return "cannot write the program's configuration";
        config.close();
        // What a user's settings would hold: the host among the enabled applications, and no
        // welcome window, which would take the focus from the host. The suite of this run's
        // folders: the process's own store may have been opened in an earlier run's.
        Platform::Result<std::unique_ptr<Platform::UserDefaults>> suite = Platform::UserDefaults::open(
            QStringLiteral("ORTHOVA.") + Platform::appBundleIdentifier() + QStringLiteral(".group"));
        if (!suite)
            return "cannot open the program's settings: " + suite.error().description().toStdString();
        Orthova::AppGroupDefaults settings(std::move(*suite));
        settings.setEnabledApps(QStringList{m_hostProgram});
        settings.setDontShowLaunchWindow(true);

        m_host.start(QStringLiteral(ORTHOVA_TOOLS_DIR "/") + m_hostProgram, {});
        if (!m_host.waitForStarted(10000) || !hostLine(30000))
            return "the text host did not start";
        host({{"command", "move"}, {"x", 60}, {"y", 60}});
        host({{"command", "focus"}});
        host({{"command", "set-text"}, {"text", hostText.toStdString()}});
        host({{"command", "select"}, {"start", hostText.size()}, {"end", hostText.size()}});

        if (auto failure = startKeyring())
            return failure;
        m_program.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer sinceStart;
        sinceStart.start();
        m_program.start(QStringLiteral(ORTHOVA_BIN_DIR "/orthova"), {});
        if (!m_program.waitForStarted(10000))
            return "orthova did not start: " + m_program.errorString().toStdString();
        if (until == ShippedStart::untilRunning)
            return std::nullopt;
        const auto checked = [&] {
            const double now = double(sinceStart.nsecsElapsed()) / 1e6;
            if (!m_backendReadyMs && backendPid() > 0)
                m_backendReadyMs = now;
            if (!m_firstWindowMs && !programWindows().empty())
                m_firstWindowMs = now;
            if (!m_trayItemMs && statusButtonShows())
                m_trayItemMs = now;
            return checkRequests() > 0 || m_program.state() == QProcess::NotRunning;
        };
        if (!waitUntil(checked, 60000, 2) || m_program.state() == QProcess::NotRunning)
            return "orthova never checked the host's text; " + programEnding().toStdString();
        m_firstCheckMs = double(sinceStart.nsecsElapsed()) / 1e6;
        m_sinceStart = sinceStart;
        return std::nullopt;
    }

    // From the program's start until the host's text shows an underline of that type over
    // [start, start + length), within timeoutMs; nothing when none showed.
    std::optional<double> untilUnderlined(int start, int length, Orthova::RuleType type, int timeoutMs = 60000) {
        const nlohmann::json reply = host({{"command", "bounds"}, {"start", start}, {"length", length}});
        const nlohmann::json rects = reply.value("rects", nlohmann::json::array());
        if (rects.empty())
            return std::nullopt;
        const QRectF word(rects[0][0].get<double>(), rects[0][1].get<double>(), rects[0][2].get<double>(),
                          rects[0][3].get<double>());
        const Orthova::Underline underline{QString(), type, word};
        const QRect strip = Platform::qtRectFromAccessibility(underline.strip()).toAlignedRect().adjusted(0, -1, 0, 1);
        const QRgb colour = type.color().rgb();
        const auto shows = [&] {
            const QImage screen = QGuiApplication::primaryScreen()
                                      ->grabWindow(0, strip.x(), strip.y(), strip.width(), strip.height())
                                      .toImage();
            for (int y = 0; y < screen.height(); ++y)
                for (int x = 0; x < screen.width(); ++x)
                    if (screen.pixel(x, y) == colour)
                        return true;
            return false;
        };
        if (!waitUntil(shows, timeoutMs, 2))
            return std::nullopt;
        return double(m_sinceStart.nsecsElapsed()) / 1e6;
    }

    // From the program's start: until its back end answered, until its first check was answered,
    // until its first window showed and until its menu-bar item did (the button where no tray
    // runs).
    std::optional<double> backendReadyMs() const { return m_backendReadyMs; }
    std::optional<double> firstCheckMs() const { return m_firstCheckMs; }
    std::optional<double> firstWindowMs() const { return m_firstWindowMs; }
    std::optional<double> trayItemMs() const { return m_trayItemMs; }

    // One command to the text host, and its answer; null when none came.
    nlohmann::json host(const nlohmann::json &command) {
        m_host.write(QByteArray::fromStdString(command.dump()) + '\n');
        return hostLine(15000).value_or(nlohmann::json());
    }
    QString hostText() {
        const nlohmann::json reply = host({{"command", "text"}});
        return QString::fromStdString(reply.value("text", std::string()));
    }
    // Ends the host, so that no field is focused any more.
    void quitHost() {
        host({{"command", "quit"}});
        m_host.waitForFinished(10000);
    }

    qint64 programPid() const { return m_program.processId(); }
    // The program's own LocalBackend once its record says it answers.
    qint64 backendPid() const {
        if (m_backendChoice == ShippedBackend::separate)
            return m_backend.processId();
        const std::optional<Platform::LocalBackendRecord> record =
            Platform::LocalBackendRecord::read(m_work.filePath(QStringLiteral("XDG_RUNTIME_DIR/orthova")));
        return record && !Platform::hasProcessEnded(record->processId) ? record->processId : 0;
    }
    bool programRuns() const { return m_program.state() == QProcess::Running; }

    // The checks local-backend answered so far: the program passes its own one's log on.
    qsizetype checkRequests() {
        if (m_backendChoice == ShippedBackend::separate)
            return backendOutput().count("POST /v2/check");
        m_programOutput += m_program.readAll();
        return m_programOutput.count("POST /v2/check");
    }
    // The back end's own time for each check it answered so far, as its log gives it.
    std::vector<double> backendCheckMs() {
        static const QRegularExpression answered(QStringLiteral("POST /v2/check \\d+ (\\d+) ms"));
        const QByteArray output =
            m_backendChoice == ShippedBackend::separate ? backendOutput() : (m_programOutput += m_program.readAll());
        std::vector<double> times;
        for (auto match = answered.globalMatch(QString::fromUtf8(output)); match.hasNext();)
            times.push_back(match.next().captured(1).toDouble());
        return times;
    }
    // How often the program's log holds the text so far.
    qsizetype programLogged(const QByteArray &text) {
        m_programOutput += m_program.readAll();
        return m_programOutput.count(text);
    }
    // The separate back end's address ("http://127.0.0.1:<port>/"); empty with the program's own.
    const QString &backendAddress() const { return m_backendAddress; }

    // The program's log lines of level warning, error or fault.
    QStringList programProblems() {
        m_programOutput += m_program.readAll();
        static const QRegularExpression problem(QStringLiteral("^\\S+ \\S+ (warning|error|fault) "));
        QStringList lines;
        for (const QString &line : QString::fromUtf8(m_programOutput).split(u'\n'))
            if (problem.match(line).hasMatch())
                lines << line;
        return lines;
    }

    // How the program ended, and the last lines it wrote; empty while it runs.
    QString programEnding() {
        if (programRuns())
            return {};
        return QStringLiteral("exit status %1 (%2)\n")
                   .arg(m_program.exitCode())
                   .arg(m_program.exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed")
                                                                      : QStringLiteral("exited")) +
               programLastLines();
    }
    // The last lines the program wrote.
    QString programLastLines() {
        m_programOutput += m_program.readAll();
        const QStringList lines = QString::fromUtf8(m_programOutput).split(u'\n');
        return lines.mid(std::max<qsizetype>(0, lines.size() - 30)).join(u'\n');
    }

    // Runs the event loop until done() holds or timeoutMs passed, looking again every pauseMs;
    // whether it held.
    template <typename Condition>
    static bool waitUntil(Condition done, int timeoutMs, int pauseMs = 20) {
        QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(pauseMs);
        }
        return true;
    }

    // Holds this process for seconds, the event loop running now and then.
    static void idleFor(double seconds) {
        waitUntil([] { return false; }, int(seconds * 1000));
    }

private:
    std::optional<std::string> startBackend() {
        const QString data = m_work.filePath(QStringLiteral("backend-data"));
        m_backend.setProcessChannelMode(QProcess::MergedChannels);
        m_backend.start(QStringLiteral(ORTHOVA_BIN_DIR "/local-backend"),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), data});
        static const QRegularExpression listening(QStringLiteral("listening on (\\S+)"));
        // Running as one that another program started a while ago is: warm.
        waitUntil(
            [&] {
                const QRegularExpressionMatch match = listening.match(QString::fromUtf8(backendOutput()));
                if (match.hasMatch())
                    m_backendAddress = match.captured(1);
                return (!m_backendAddress.isEmpty() && backendOutput().contains("LocalBackend warmed up")) ||
                       m_backend.state() == QProcess::NotRunning;
            },
            60000);
        if (m_backendAddress.isEmpty())
            return "local-backend did not start: " + backendOutput().toStdString();
        return std::nullopt;
    }

    // As a login does, a keyring of this run's own, unlocked: otherwise the bus starts one over
    // the user's keyrings, whose unlock prompt takes the focus from the host.
    std::optional<std::string> startKeyring() {
        const QString password = m_work.filePath(QStringLiteral("keyring-password"));
        QFile file(password);
        if (!file.open(QIODevice::WriteOnly) || file.write("soak") <= 0)
            return "cannot write the keyring's password";
        file.close();
        m_keyring.setStandardInputFile(password);
        m_keyring.setStandardOutputFile(QProcess::nullDevice());
        m_keyring.setStandardErrorFile(QProcess::nullDevice());
        m_keyring.start(
            QStringLiteral("gnome-keyring-daemon"),
            {QStringLiteral("--foreground"), QStringLiteral("--components=secrets"), QStringLiteral("--unlock")});
        const auto owned = [] {
            QProcess ask;
            ask.start(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                       QStringLiteral("string:org.freedesktop.secrets")});
            return ask.waitForFinished(5000) && ask.readAllStandardOutput().contains("true");
        };
        if (!m_keyring.waitForStarted(10000) || !waitUntil(owned, 10000, 100))
            return "the keyring did not start";
        return std::nullopt;
    }

    QByteArray backendOutput() {
        m_backendOutput += m_backend.readAll();
        return m_backendOutput;
    }

    // The program's shown windows: managed ones and override-redirect ones.
    std::vector<xcb_window_t> programWindows() {
        std::vector<xcb_window_t> windows;
        if (!m_x11)
            return windows;
        std::vector<xcb_window_t> candidates = m_x11->managedClients();
        const std::vector<xcb_window_t> children = m_x11->mappedChildren(m_x11->root());
        candidates.insert(candidates.end(), children.begin(), children.end());
        for (const xcb_window_t window : candidates)
            if (m_x11->processOf(window).value_or(0) == m_program.processId() && m_x11->isViewable(window))
                windows.push_back(window);
        return windows;
    }
    // The menu-bar item where no tray runs: the program's 28 × 28 button.
    bool statusButtonShows() {
        for (const xcb_window_t window : programWindows())
            if (const std::optional<QRectF> frame = m_x11->frameOf(window); frame && frame->size() == QSizeF(28, 28))
                return true;
        return false;
    }

    std::optional<nlohmann::json> hostLine(int timeoutMs) {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_host.canReadLine() && !deadline.hasExpired())
            m_host.waitForReadyRead(100);
        if (!m_host.canReadLine())
            return std::nullopt;
        Platform::Result<nlohmann::json> line = Platform::parseJson(m_host.readLine());
        return line ? std::optional(std::move(*line)) : std::nullopt;
    }

    QTemporaryDir m_work;
    QString m_hostProgram;
    ShippedBackend m_backendChoice;
    std::optional<double> m_backendReadyMs, m_firstCheckMs, m_firstWindowMs, m_trayItemMs;
    QElapsedTimer m_sinceStart;
    std::shared_ptr<Platform::XcbConnection> m_x11 = Platform::XcbConnection::open();
    QProcess m_backend, m_host, m_program, m_keyring;
    QString m_backendAddress;
    QByteArray m_backendOutput, m_programOutput;
};
