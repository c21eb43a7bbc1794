// The soak (scripts/soak): build/bin/orthova beside local-backend and the text host, first left
// idle with the host's editor focused, then typed into through the X11 key poster for a given
// time, a sentence with a typo at a time, each waiting for its check and the typo's underline
// on the screen. It prints the idle figures, the checks made, the underlines drawn, the time from
// the host's handling of a sentence's last key (and from the key poster's return) to its
// underline and what of it is the road's own beyond the deliberate waits, the first check against
// the others, the program's resident memory at start, after 100 checks and at the end, and every
// warning or error line of its log. Before the typing, --held-seconds (30; 0 skips them) with a
// sentence selected and then with one just pasted, each with its CPU and log lines a minute; the
// main loop's longest stall in each and while typing. --host picks the text host's toolkit.
// --slow-host MS starts a second Qt text host beside the first, which answers every accessibility
// call MS milliseconds late, whose text changes with each typed sentence and whose window the
// user looks at before every tenth sentence: against a run with --slow-host 1, the figures show
// whether it holds up the checks of the host typed into.
// --first-run starts it as a new user does, accessibility off: onboarding is gone through and
// closed, the user signs in, opens and closes the editor twice and the sidebar once, and only then
// types; the soak prints the memory of the program and of the web engine's helper processes
// (resident, proportional and private) and the web engine's threads in the program's own process
// with each window open and 30 s after the last closed, and then what kinds of mapping hold the
// program's. --without-editor leaves the editor out. Run it under
// scripts/with-desktop (with --accessibility-off for --first-run).
#include "AccessibleControls.h"
#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/X11/XcbConnection.h"
#include "RecordingOpener.h"
#include "bench/support/ReadingHolds.h"
#include "bench/support/ShippedProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QScreen>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

using namespace Orthova;

namespace {

struct SoakOptions {
    double minutes = 10;
    double idleSeconds = 60;
    double heldSeconds = 30;
    QString host = QStringLiteral("text-host");
    bool firstRun = false;
    // In the first run, the editor is never opened: no web view is made.
    bool withoutEditor = false;
    double slowHostMs = 0;
};

const QStringList soakHosts{QStringLiteral("text-host"), QStringLiteral("text-host-qt5"),
                            QStringLiteral("text-host-gtk3"), QStringLiteral("text-host-gtk4")};

std::optional<SoakOptions> soakOptions(const QStringList &arguments) {
    SoakOptions options;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        if (arguments[index] == QLatin1String("--first-run")) {
            options.firstRun = true;
            continue;
        }
        if (arguments[index] == QLatin1String("--without-editor")) {
            options.withoutEditor = true;
            continue;
        }
        if (index + 1 >= arguments.size())
            return std::nullopt;
        const QString &name = arguments[index];
        const QString &given = arguments[++index];
        if (name == QLatin1String("--host")) {
            if (!soakHosts.contains(given))
                return std::nullopt;
            options.host = given;
            continue;
        }
        bool valid = false;
        const double value = given.toDouble(&valid);
        if (!valid || value < 0)
            return std::nullopt;
        if (name == QLatin1String("--minutes"))
            options.minutes = value;
        else if (name == QLatin1String("--idle-seconds"))
            options.idleSeconds = value;
        else if (name == QLatin1String("--held-seconds"))
            options.heldSeconds = value;
        else if (name == QLatin1String("--slow-host"))
            options.slowHostMs = value;
        else
            return std::nullopt;
    }
    return options;
}

double soakShare(std::vector<double> seconds, double share) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[std::size_t(share * double(seconds.size() - 1))];
}

// Seconds of CLOCK_MONOTONIC, which the text host's "last-change" answer counts in too.
double soakMonotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// How often the soak looks for an underline before the check is asked for.
constexpr double soakEarlyLookInterval = 0.02;

// The road of each sentence, in seconds. From the key poster's return after its last key: when
// the soak saw the host hold the whole sentence, and the underline on the screen. From the host's
// own last change of its text (the moment it handled the last key): when the soak saw the back
// end's log line of its last check (written once it answered), and the underline on the screen.
// Also how often the soak looked for the underline, and what a look's screen grab cost.
struct SoakRoad {
    std::vector<double> hostTextAfterKey, underlineAfterKey;
    std::vector<double> keyToChange, lastCheckAfterChange, underlineAfterChange;
    std::vector<double> lookIntervals, grabs;
};

// The median and the 90th percentile of each sentence's road, and how precise the underline's
// moment is.
void printLatencies(const SoakRoad &road) {
    if (road.underlineAfterChange.empty())
        return;
    std::printf(
        "from the host's last text change to the underline on the screen: median %.3f s, 90th percentile %.3f s "
        "(%zu sentences)\n",
        soakShare(road.underlineAfterChange, 0.5), soakShare(road.underlineAfterChange, 0.9),
        road.underlineAfterChange.size());
    std::printf("  its road's medians after the host's last change: back end's check logged %.3f s, underline %.3f s\n",
                soakShare(road.lastCheckAfterChange, 0.5), soakShare(road.underlineAfterChange, 0.5));
    std::printf(
        "from the key poster's return after a sentence's last key to the underline on the screen: median %.3f s, "
        "90th percentile %.3f s\n",
        soakShare(road.underlineAfterKey, 0.5), soakShare(road.underlineAfterKey, 0.9));
    std::printf(
        "  its road's medians after the poster's return: host's last change %.3f s, host seen holding the text %.3f "
        "s\n",
        soakShare(road.keyToChange, 0.5), soakShare(road.hostTextAfterKey, 0.5));
    if (!road.lookIntervals.empty())
        std::printf(
            "the underline was looked for every %.1f ms (median; 90th percentile %.1f ms), a look's screen grab "
            "%.1f ms\n",
            soakShare(road.lookIntervals, 0.5) * 1000, soakShare(road.lookIntervals, 0.9) * 1000,
            soakShare(road.grabs, 0.5) * 1000);
}

// How many pixels of a spelling underline's strip under the word are drawn on the screen now.
// Only the strip is grabbed, so that the wait for the underline can look often.
int soakUnderlinePixels(const QRectF &word) {
    const Underline underline{QString(), RuleType::spelling, word};
    const QRect strip = Platform::qtRectFromAccessibility(underline.strip()).toAlignedRect().adjusted(0, -1, 0, 1);
    const QImage grabbed =
        QGuiApplication::primaryScreen()->grabWindow(0, strip.x(), strip.y(), strip.width(), strip.height()).toImage();
    const QRgb colour = underline.type.color().rgb();
    int count = 0;
    for (int y = 0; y < grabbed.height(); ++y)
        for (int x = 0; x < grabbed.width(); ++x)
            count += grabbed.pixel(x, y) == colour ? 1 : 0;
    return count;
}

std::optional<QRectF> soakWordBounds(ShippedProgram &run, qsizetype start, qsizetype length) {
    const nlohmann::json reply = run.host({{"command", "bounds"}, {"start", start}, {"length", length}});
    const auto rects = reply.value("rects", nlohmann::json::array());
    if (rects.empty() || rects[0].size() != 4)
        return std::nullopt;
    const auto &rect = rects[0];
    return QRectF(rect[0].get<double>(), rect[1].get<double>(), rect[2].get<double>(), rect[3].get<double>());
}

// The waits the program makes on purpose between a change of the host's text and its underline:
// the 10 ms debounce of a change, the 500 ms before the engine is asked, the 70 ms before the
// underlines are drawn again.
constexpr double soakDeliberateWaits = 0.010 + 0.500 + 0.070;

// What the road takes beyond the deliberate waits, per host kind: the figure to keep small.
void printRoadsOwnTime(const QString &host, const SoakRoad &road) {
    if (road.underlineAfterChange.empty())
        return;
    std::printf("road's own time beyond the deliberate waits (%s): median %.0f ms, 90th percentile %.0f ms\n",
                qPrintable(host), (soakShare(road.underlineAfterChange, 0.5) - soakDeliberateWaits) * 1000,
                (soakShare(road.underlineAfterChange, 0.9) - soakDeliberateWaits) * 1000);
}

// The first check after the start against the others: the back end's own time for its first
// check and the median of the rest, the program's start to that answer, and the first typed
// sentence's road.
void printFirstCheck(const QString &host, ShippedProgram &run, const SoakRoad &road) {
    const std::vector<double> checks = run.backendCheckMs();
    if (!checks.empty()) {
        std::printf("first check (%s): local-backend answered it in %.0f ms", qPrintable(host), checks.front());
        if (checks.size() > 1)
            std::printf(", the others in %.0f ms (median)",
                        soakShare(std::vector<double>(checks.begin() + 1, checks.end()), 0.5));
        std::printf("; answered %.0f ms after orthova started\n", run.firstCheckMs().value_or(0));
    }
    if (!road.underlineAfterChange.empty())
        std::printf("  the first typed sentence's underline: %.3f s after the host's last change (own time %.0f ms)\n",
                    road.underlineAfterChange.front(),
                    (road.underlineAfterChange.front() - soakDeliberateWaits) * 1000);
}

void printIdle(const char *what, const IdleFigures &figures, double backendCpuPercent) {
    std::printf("idle, %s: orthova %.2f %% of a core, %.0f wake-ups/s, %.0f MB resident; local-backend %.2f %%\n", what,
                figures.cpuPercent, figures.wakeUpsPerSecond, figures.residentMB, backendCpuPercent);
}

QString soakStall(const ProgramLogStretch &log) {
    return log.longestStallMs ? QStringLiteral("%1 ms").arg(*log.longestStallMs) : QStringLiteral("none over 16 ms");
}

// One hold's figures: the program's CPU, its log lines a minute and its longest stall.
void measureHeld(ShippedProgram &run, const char *what, double seconds) {
    // What the hold set off (its check, the offer appearing) settles first.
    ShippedProgram::idleFor(5);
    const auto before = processFigures(run.programPid());
    const QDateTime from = QDateTime::currentDateTimeUtc();
    ShippedProgram::idleFor(seconds);
    const auto after = processFigures(run.programPid());
    const ProgramLogStretch log = programLogBetween(from, QDateTime::currentDateTimeUtc());
    if (!before || !after || !run.programRuns()) {
        std::printf("%s: orthova ended\n", what);
        return;
    }
    std::printf("%s: orthova %.2f %% of a core, %.1f log lines a minute (%.1f debug), longest main-loop stall %s\n",
                what, figuresOver(*before, *after, seconds).cpuPercent, double(log.lines) * 60 / seconds,
                double(log.debugLines) * 60 / seconds, qPrintable(soakStall(log)));
}

// A selection held, then a paste left as it is; then the host's text is the soak's again.
void runReadingHolds(ShippedProgram &run, Platform::KeyEventPoster &poster, double seconds, const QString &ready) {
    if (const auto failure = holdSelection(run))
        std::printf("selection held: skipped, %s\n", failure->c_str());
    else
        measureHeld(run, "selection held", seconds);
    if (const auto failure = pasteAndHold(run, poster))
        std::printf("paste held: skipped, %s\n", failure->c_str());
    else
        measureHeld(run, "paste held", seconds);
    const qsizetype checks = run.checkRequests();
    run.host({{"command", "focus"}});
    run.host({{"command", "set-text"}, {"text", ready.toStdString()}});
    ShippedProgram::waitUntil([&] { return run.checkRequests() > checks; }, 20000);
}

// A Qt text host that answers every accessibility call late, away from the checked host, its
// text changed now and then. Its answers to commands wait behind the late calls, so none is
// waited for.
class SlowHost {
public:
    ~SlowHost() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }

    bool start(double replyDelayMs) {
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(ORTHOVA_TOOLS_DIR "/text-host"),
                        {QStringLiteral("--slow-replies"), QString::number(qRound(replyDelayMs)),
                         QStringLiteral("--as"), QStringLiteral("slow-text-host")});
        if (!m_process.waitForStarted(10000) ||
            !ShippedProgram::waitUntil([&] { return m_process.canReadLine(); }, 30000))
            return false;
        send({{"command", "move"}, {"x", 660}, {"y", 560}});
        return true;
    }
    void setText(const QString &text) { send({{"command", "set-text"}, {"text", text.toStdString()}}); }
    void focus() { send({{"command", "focus"}}); }
    // How many accessibility calls it served so far: each held the program's caller that long.
    std::optional<long long> accessibilityCalls() {
        send({{"command", "accessibility-calls"}});
        std::optional<long long> calls;
        ShippedProgram::waitUntil(
            [&] {
                while (m_process.canReadLine()) {
                    const Platform::Result<nlohmann::json> line = Platform::parseJson(m_process.readLine());
                    if (line && line->is_object() && line->contains("calls"))
                        calls = line->value("calls", 0LL);
                }
                return calls.has_value();
            },
            30000);
        return calls;
    }

private:
    void send(const nlohmann::json &command) {
        m_process.readAll();
        m_process.write(QByteArray::fromStdString(command.dump()) + '\n');
    }

    QProcess m_process;
};

// The ids of the process's descendants (the web engine's helper processes).
std::vector<qint64> soakDescendants(qint64 pid) {
    std::multimap<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const qint64 child = entry.toLongLong(&isProcess);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isProcess || !stat.open(QIODevice::ReadOnly))
            continue;
        // The fields after the command's name: state, then the parent's id.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.emplace(fields[1].toLongLong(), child);
    }
    std::vector<qint64> descendants;
    std::vector<qint64> pending{pid};
    while (!pending.empty()) {
        const qint64 parent = pending.back();
        pending.pop_back();
        for (auto [child, end] = children.equal_range(parent); child != end; ++child) {
            pending.push_back(child->second);
            descendants.push_back(child->second);
        }
    }
    return descendants;
}

// Memory in MB, from /proc/<pid>/smaps_rollup: all it has resident; its proportional share, where
// pages shared with other processes count in part; and what only it holds (private clean and
// dirty), which is what its end would give the system back.
struct SoakMemory {
    double residentMB = 0;
    double proportionalMB = 0;
    double privateMB = 0;

    SoakMemory &operator+=(const SoakMemory &other) {
        residentMB += other.residentMB;
        proportionalMB += other.proportionalMB;
        privateMB += other.privateMB;
        return *this;
    }
};

// Adds what one line of smaps or smaps_rollup ("Rss:  1234 kB") counts.
void addSmapsLine(SoakMemory &memory, const QList<QByteArray> &fields) {
    if (fields.size() < 2)
        return;
    const double megabytes = double(fields[1].toLongLong()) / 1024.0;
    if (fields[0] == "Rss:")
        memory.residentMB += megabytes;
    else if (fields[0] == "Pss:")
        memory.proportionalMB += megabytes;
    else if (fields[0] == "Private_Clean:" || fields[0] == "Private_Dirty:")
        memory.privateMB += megabytes;
}

SoakMemory soakMemory(qint64 pid) {
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    SoakMemory memory;
    if (!rollup.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray &line : rollup.readAll().split('\n'))
        addSmapsLine(memory, line.simplified().split(' '));
    return memory;
}

// The threads the web engine starts in a process that made a web view (Chromium's "Chrome_IOThread",
// "ThreadPoolForeg…" and others); none while the program's web views all live in processes of their own.
int soakWebEngineThreads(qint64 pid) {
    int threads = 0;
    for (const QString &thread :
         QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(QStringLiteral("/proc/%1/task/%2/comm").arg(pid).arg(thread));
        const QByteArray named = name.open(QIODevice::ReadOnly) ? name.readAll() : QByteArray();
        threads += named.startsWith("Chrome_") || named.startsWith("ThreadPool");
    }
    return threads;
}

void printFirstRunMemory(const char *when, ShippedProgram &run) {
    const qint64 pid = run.programPid();
    const SoakMemory own = soakMemory(pid);
    SoakMemory helpers;
    const std::vector<qint64> helperIds = soakDescendants(pid);
    for (const qint64 helper : helperIds)
        helpers += soakMemory(helper);
    std::printf(
        "first run, %s: orthova %.0f MB resident, %.0f MB proportional, %.0f MB private, %d web engine threads; "
        "its %zu helper processes %.0f MB resident, %.0f MB proportional, %.0f MB private\n",
        when, own.residentMB, own.proportionalMB, own.privateMB, soakWebEngineThreads(pid), helperIds.size(),
        helpers.residentMB, helpers.proportionalMB, helpers.privateMB);
}

// The program's resident and private memory by the kind of mapping that holds it, in /proc/<pid>/smaps.
void printMemoryByMapping(qint64 pid) {
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return;
    const auto kindOf = [](const QByteArray &path) -> const char * {
        if (path.isEmpty() || path.startsWith("[anon") || path == "[stack]")
            return "anonymous";
        if (path == "[heap]")
            return "heap";
        if (path.contains("libQt6WebEngineCore"))
            return "web engine library";
        if (path.contains("libav") || path.contains("libsw") || path.contains("Multimedia") || path.contains("gst") ||
            path.contains("libpulse") || path.contains("libvpx") || path.contains("libx26") ||
            path.contains("libdav1d") || path.contains("libva"))
            return "media libraries";
        if (path.contains("/fonts/") || path.endsWith(".ttf") || path.endsWith(".otf") || path.endsWith(".ttc") ||
            path.contains("fontconfig"))
            return "fonts";
        if (path.contains("icon") || path.contains("/mime/"))
            return "icons";
        if (path.startsWith("/memfd:") || path.startsWith("/dev/"))
            return "shared with the X server";
        if (path.contains(".so"))
            return "other libraries";
        return "other files";
    };
    std::map<std::string, SoakMemory> kinds;
    SoakMemory *current = nullptr;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            current = &kinds[kindOf(fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray())];
            continue;
        }
        if (current)
            addSmapsLine(*current, fields);
    }
    std::vector<std::pair<std::string, SoakMemory>> largestFirst(kinds.begin(), kinds.end());
    std::sort(largestFirst.begin(), largestFirst.end(),
              [](const auto &a, const auto &b) { return a.second.residentMB > b.second.residentMB; });
    for (const auto &[kind, memory] : largestFirst)
        std::printf("  %-26s %6.1f MB resident, %6.1f MB private\n", kind.c_str(), memory.residentMB, memory.privateMB);
}

// The program's mapped window of that title, as the window manager lists it.
std::optional<xcb_window_t> soakProgramWindow(Platform::XcbConnection &x11, qint64 pid, const QByteArray &title) {
    // The editor window is its own process's, one the program started.
    std::vector<qint64> processes = soakDescendants(pid);
    processes.push_back(pid);
    for (const uint32_t window :
         x11.numbers(x11.root(), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).value_or(std::vector<uint32_t>())) {
        const std::optional<uint32_t> owner = x11.number(window, "_NET_WM_PID", XCB_ATOM_CARDINAL);
        if (owner && std::find(processes.begin(), processes.end(), qint64(*owner)) != processes.end() &&
            x11.bytes(window, "_NET_WM_NAME") == title && x11.isViewable(window))
            return window;
    }
    return std::nullopt;
}

// Closes the program's window of that title as its close button does, through the window
// manager; whether it was there and went.
bool soakCloseWindow(Platform::XcbConnection &x11, qint64 pid, const QByteArray &title) {
    const std::optional<xcb_window_t> window = soakProgramWindow(x11, pid, title);
    if (!window)
        return false;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = *window;
    message.type = x11.atom("_NET_CLOSE_WINDOW");
    // No time stamp; from a pager, as a user's click on the frame counts.
    message.data.data32[1] = 2;
    xcb_send_event(x11.connection(), 0, x11.root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(x11.connection());
    return ShippedProgram::waitUntil([&] { return !soakProgramWindow(x11, pid, title); }, 20000);
}

// The program's status button: its 28 × 28 window at the top right, where no tray is.
std::optional<QRectF> soakStatusButton(Platform::XcbConnection &x11, qint64 pid) {
    xcb_connection_t *connection = x11.connection();
    std::vector<uint32_t> windows =
        x11.numbers(x11.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).value_or(std::vector<uint32_t>());
    if (auto *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, x11.root()), nullptr)) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree));
        std::free(tree);
    }
    for (const xcb_window_t window : windows)
        if (x11.processOf(window) == pid_t(pid) && x11.isViewable(window))
            if (const std::optional<QRectF> frame = x11.frameOf(window); frame && frame->size() == QSizeF(28, 28))
                return frame;
    return std::nullopt;
}

void soakClick(Platform::XcbConnection &x11, QPointF at) {
    xcb_connection_t *connection = x11.connection();
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, x11.root(), int16_t(at.x()),
                        int16_t(at.y()), 0);
    for (const uint8_t type : {uint8_t(XCB_BUTTON_PRESS), uint8_t(XCB_BUTTON_RELEASE)})
        xcb_test_fake_input(connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Clicks the popover's item of that text, the popover opened from the status button as a user
// opens it; what went wrong, or nothing.
std::optional<std::string> soakChooseInPopover(ShippedProgram &run, Platform::XcbConnection &x11, const QString &item) {
    const qint64 pid = run.programPid();
    std::optional<QRectF> button;
    if (!ShippedProgram::waitUntil([&] { return (button = soakStatusButton(x11, pid)).has_value(); }, 30000))
        return "no status button";
    const AccessibleControls::ShownObjects shown{pid_t(pid)};
    // A click while the popover builds may only close a pop-up: the user clicks again.
    for (int clicks = 0; clicks < 3 && !shown.rectOf(item); ++clicks) {
        soakClick(x11, button->center());
        ShippedProgram::waitUntil([&] { return shown.rectOf(item).has_value(); }, 5000);
    }
    // Where it stays once the popover is aligned under its button.
    std::optional<QRect> place;
    if (!ShippedProgram::waitUntil(
            [&] {
                const std::optional<QRect> now = shown.rectOf(item);
                const bool kept = now && now == place;
                place = now;
                return kept;
            },
            30000, 300))
        return "the popover showed no " + item.toStdString();
    soakClick(x11, QRectF(*place).center());
    return std::nullopt;
}

// The sidebar, opened as a user does from the popover's "Open sidebar" and closed again, with the
// memory while it is open; what went wrong, or nothing.
std::optional<std::string> soakSidebarRound(ShippedProgram &run, Platform::XcbConnection &x11) {
    const qint64 pid = run.programPid();
    if (const std::optional<std::string> failure = soakChooseInPopover(run, x11, QStringLiteral("Open sidebar")))
        return failure;
    const QByteArray title = "Error Sidebar";
    if (!ShippedProgram::waitUntil([&] { return soakProgramWindow(x11, pid, title).has_value(); }, 30000))
        return "the sidebar did not open";
    ShippedProgram::idleFor(2);
    printFirstRunMemory("the sidebar open", run);
    if (!soakCloseWindow(x11, pid, title))
        return "the sidebar did not close";
    return std::nullopt;
}

// A second start of the program with these arguments, as the desktop hands it a link; whether it
// ended well.
bool soakStartAgain(const QStringList &arguments) {
    QProcess again;
    again.start(QStringLiteral(ORTHOVA_BIN_DIR "/orthova"), arguments);
    if (!again.waitForFinished(30000)) {
        again.kill();
        again.waitForFinished();
        return false;
    }
    return again.exitStatus() == QProcess::NormalExit && again.exitCode() == 0;
}

// The login link of the back end's stand-in for the web login, on the page that the popover's
// "Log in" hands to the desktop's opener, fetched as the browser fetches it: the program honours
// only the state it sent with that page. Empty when there was none.
QString soakLoginLink(ShippedProgram &run, Platform::XcbConnection &x11, const RecordingOpener &opener) {
    const qsizetype before = opener.opened().size();
    if (soakChooseInPopover(run, x11, QStringLiteral("Log in")))
        return {};
    QString page;
    ShippedProgram::waitUntil(
        [&] {
            const QStringList opened = opener.opened();
            if (opened.size() > before)
                page = opened.last();
            return !page.isEmpty();
        },
        20000);
    if (!page.contains(QStringLiteral("/app-login/desktop?")))
        return {};
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), page});
    if (!curl.waitForFinished(30000) || curl.exitCode() != 0)
        return {};
    static const QRegularExpression link(QStringLiteral("orthova://login[^\"<]*"));
    const QRegularExpressionMatch found = link.match(QString::fromUtf8(curl.readAll()));
    return found.hasMatch() ? found.captured(0).replace(QStringLiteral("&amp;"), QStringLiteral("&")) : QString();
}

// What the first run's program needs: its buttons reachable through AT-SPI while the session's
// accessibility is still off, where a user clicks them, and, for a root user, a web engine
// without its sandbox, which ends such a process otherwise.
void prepareFirstRunEnvironment() {
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// A new user's first minutes: onboarding through to its last step and closed, a sign-in through
// the page the popover's "Log in" opens and the settings window it shows closed, the editor opened until its page
// loaded and closed, twice (not withoutEditor), the host's editor focused again and checked, the sidebar opened and
// closed. The memory with each window open, and 30 s after the last closed, with what holds it; what went wrong, or
// nothing.
std::optional<std::string> soakFirstRun(ShippedProgram &run, Platform::XcbConnection &x11,
                                        const RecordingOpener &opener, bool withoutEditor) {
    const pid_t pid = pid_t(run.programPid());
    const auto pressed = [&](const QString &text) {
        return ShippedProgram::waitUntil([&] { return AccessibleControls::press(pid, text); }, 60000);
    };
    if (!pressed(QStringLiteral("Get started")) || !pressed(QStringLiteral("Continue")))
        return "onboarding showed no way through";
    if (!ShippedProgram::waitUntil(
            [&] { return AccessibleControls::showsText(pid, QStringLiteral("You're all set!")); }, 30000))
        return "onboarding never reached its last step";
    printFirstRunMemory("onboarding at its last step", run);
    if (!soakCloseWindow(x11, pid, "Onboarding"))
        return "the onboarding window did not close";
    QElapsedTimer sinceClosed;
    sinceClosed.start();

    // A user's pause before the next step; what the closed window held has gone by then.
    ShippedProgram::idleFor(5);
    printFirstRunMemory("onboarding closed 5 s before", run);

    const QString link = soakLoginLink(run, x11, opener);
    if (link.isEmpty() || !soakStartAgain({link}) ||
        !ShippedProgram::waitUntil([&] { return run.programLogged("🔍 Event: login_success") > 0; }, 30000))
        return "the login link signed nobody in";
    const char *lastWindow = "onboarding";
    // The sign-in shows the account in the settings window, which the user closes too.
    const QByteArray settingsTitle = "Orthova Settings";
    if (ShippedProgram::waitUntil([&] { return soakProgramWindow(x11, pid, settingsTitle).has_value(); }, 10000)) {
        if (!soakCloseWindow(x11, pid, settingsTitle))
            return "the settings window did not close";
        sinceClosed.start();
        lastWindow = "the settings window";
    }
    // Opened a second time, the editor loads again.
    const std::vector<const char *> rounds =
        withoutEditor ? std::vector<const char *>() : std::vector{"first", "second"};
    for (const char *round : rounds) {
        const qsizetype loads = run.programLogged("loading complete");
        if (!soakStartAgain({QStringLiteral("orthova://editor")}) ||
            !ShippedProgram::waitUntil([&] { return run.programLogged("loading complete") > loads; }, 60000))
            return std::string("the editor's page never loaded the ") + round + " time";
        printFirstRunMemory(qPrintable(QStringLiteral("the editor open the %1 time").arg(QLatin1String(round))), run);
        if (!soakCloseWindow(x11, pid, "Editor"))
            return "the editor window did not close";
        sinceClosed.start();
        lastWindow = "the editor";
    }

    // Its text is checked once accessibility is on and the host's editor has the focus again
    // (on the editor's first close already, and not again for the same text).
    run.host({{"command", "focus"}});
    if (!ShippedProgram::waitUntil([&] { return run.checkRequests() > 0; }, 60000))
        return "the host's editor was not checked after the first run";
    // The sidebar is for the field in view.
    if (const std::optional<std::string> failure = soakSidebarRound(run, x11))
        return failure;
    sinceClosed.start();
    lastWindow = "the sidebar";
    ShippedProgram::idleFor(std::max(0.0, 30.0 - double(sinceClosed.elapsed()) / 1000.0));
    printFirstRunMemory(qPrintable(QStringLiteral("30 s after %1 closed").arg(QLatin1String(lastWindow))), run);
    printMemoryByMapping(run.programPid());
    return std::nullopt;
}

}  // namespace

int main(int argc, char **argv) {
    // Each figure shows as it is known, also when the output goes to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QGuiApplication application(argc, argv);
    const std::optional<SoakOptions> options = soakOptions(QCoreApplication::arguments());
    if (!options) {
        std::fprintf(stderr,
                     "usage: soak [--minutes N] [--idle-seconds S] [--held-seconds S] [--host %s] [--slow-host MS] "
                     "[--first-run [--without-editor]]\n",
                     qPrintable(soakHosts.join(u'|')));
        return 2;
    }
    const auto poster = Platform::X11KeyEventPoster::create();
    if (!poster) {
        std::fputs("soak: no X display with XTEST; run it under scripts/with-desktop\n", stderr);
        return 1;
    }
    // The program logs its main loop's stalls, which the soak reports.
    qputenv("ORTHOVA_LOG_STALLS", "1");
    // What the program hands to the desktop's opener is written down: the first run signs in
    // through the page its "Log in" opens.
    const RecordingOpener opener;
    qputenv("PATH", opener.pathBefore(qgetenv("PATH")));
    if (options->firstRun)
        prepareFirstRunEnvironment();
    ShippedProgram run(options->host);
    // Started first, so that the checked host, started next, has the focus.
    SlowHost slowHost;
    if (options->slowHostMs > 0) {
        if (!slowHost.start(options->slowHostMs)) {
            std::fputs("soak: the slow text host did not start\n", stderr);
            return 1;
        }
        std::printf("slow host beside it: text-host answering every accessibility call %.0f ms late\n",
                    options->slowHostMs);
    }
    const QString ready = QStringLiteral("Ready.");
    if (const auto failure =
            run.start(ready, options->firstRun ? ShippedStart::untilRunning : ShippedStart::untilFirstCheck)) {
        std::fprintf(stderr, "soak: %s\n", failure->c_str());
        return 1;
    }
    if (options->firstRun) {
        const std::shared_ptr<Platform::XcbConnection> x11 = Platform::XcbConnection::open();
        if (const auto failure = x11 ? soakFirstRun(run, *x11, opener, options->withoutEditor)
                                     : std::optional<std::string>("no X display")) {
            std::fprintf(stderr, "soak: %s\n%s\n", failure->c_str(), qPrintable(run.programLastLines()));
            return 1;
        }
    } else {
        const auto atStart = processFigures(run.programPid());
        std::printf("orthova resident at start: %.0f MB\n", atStart ? atStart->residentMB : 0.0);
    }

    if (options->idleSeconds > 0) {
        const auto programBefore = processFigures(run.programPid()), backendBefore = processFigures(run.backendPid());
        ShippedProgram::idleFor(options->idleSeconds);
        const auto programAfter = processFigures(run.programPid()), backendAfter = processFigures(run.backendPid());
        if (programBefore && programAfter && backendBefore && backendAfter)
            printIdle("editor focused", figuresOver(*programBefore, *programAfter, options->idleSeconds),
                      figuresOver(*backendBefore, *backendAfter, options->idleSeconds).cpuPercent);
    }

    if (options->heldSeconds > 0)
        runReadingHolds(run, *poster, options->heldSeconds, ready);

    // What the slow host served while the program started and the holds ran.
    const long long slowCallsBefore = options->slowHostMs > 0 ? slowHost.accessibilityCalls().value_or(0) : 0;
    const QDateTime typingFrom = QDateTime::currentDateTimeUtc();
    const qsizetype checksBefore = run.checkRequests();
    std::optional<double> after100;
    int rounds = 0, underlined = 0, underlinedEarly = 0, lost = 0;
    SoakRoad road;
    QString text = ready;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < qint64(options->minutes * 60000) && run.programRuns()) {
        // The field fills up a sentence at a time, each typo at a new place, and starts again at
        // about a page. Each sentence starts a line, and the typo's column alternates: when the
        // host scrolls, the underline of the sentence before shows where its typo was until the
        // program places it again, and never on the new typo.
        if (text.size() > 1500) {
            text = ready;
            const qsizetype checks = run.checkRequests();
            run.host({{"command", "set-text"}, {"text", text.toStdString()}});
            ShippedProgram::waitUntil([&] { return run.checkRequests() > checks; }, 20000);
        }
        // Now and then the user looks at the slow host's window, and comes back.
        if (options->slowHostMs > 0 && rounds % 10 == 9) {
            slowHost.focus();
            ShippedProgram::idleFor(1);
            run.host({{"command", "focus"}});
        }
        run.host({{"command", "select"}, {"start", text.size()}, {"end", text.size()}});
        ++rounds;
        const QString sentence = (rounds % 2 ? QStringLiteral("\nThis is a tset number %1.")
                                             : QStringLiteral("\nNumber %1 says that this is a tset."))
                                     .arg(rounds);
        const qsizetype typo = text.size() + sentence.indexOf(QStringLiteral("tset"));
        const qsizetype checks = run.checkRequests();
        if (options->slowHostMs > 0)
            slowHost.setText(QStringLiteral("Message %1 came in.").arg(rounds));
        poster->post({.unicodeString = sentence});
        const double lastKeyAt = soakMonotonicSeconds();
        text += sentence;
        if (!ShippedProgram::waitUntil([&] { return run.hostText() == text; }, 30000)) {
            text = run.hostText();
            ++lost;
            continue;
        }
        const double hostTextAt = soakMonotonicSeconds();
        const double changedAt =
            double(run.host({{"command", "last-change"}}).value("monotonicUs", std::int64_t(0))) / 1e6;
        // Each sentence is checked once typing settles, and its typo underlined. The word's place
        // is asked at every look: the host may still be scrolling to the caret. The underline's
        // moment is the grab that first showed it. Before the sentence's check is asked for, the
        // soak looks now and then: an underline there is not this check's, and the sentence's
        // figures are left out.
        qsizetype seenChecks = checks;
        double lastCheckAt = 0, lookedAt = 0, underlineAt = 0;
        bool early = false;
        const bool drawn = ShippedProgram::waitUntil(
            [&] {
                if (const qsizetype now = run.checkRequests(); now != seenChecks) {
                    seenChecks = now;
                    lastCheckAt = soakMonotonicSeconds();
                }
                const bool asked = seenChecks != checks;
                if (!asked && soakMonotonicSeconds() - lookedAt < soakEarlyLookInterval)
                    return false;
                const std::optional<QRectF> word = soakWordBounds(run, typo, 4);
                if (!word)
                    return false;
                const double grabAt = soakMonotonicSeconds();
                if (asked && lookedAt > 0)
                    road.lookIntervals.push_back(grabAt - lookedAt);
                lookedAt = grabAt;
                const bool shows = soakUnderlinePixels(*word) > 0;
                road.grabs.push_back(soakMonotonicSeconds() - grabAt);
                underlineAt = grabAt;
                early = shows && !asked;
                return shows;
            },
            20000, 2);
        underlined += drawn ? 1 : 0;
        if (early) {
            ++underlinedEarly;
            // This sentence's own check is still to come: the next sentence waits for it.
            ShippedProgram::waitUntil([&] { return run.checkRequests() > checks; }, 20000);
        }
        if (drawn && !early) {
            road.hostTextAfterKey.push_back(hostTextAt - lastKeyAt);
            road.underlineAfterKey.push_back(underlineAt - lastKeyAt);
            road.keyToChange.push_back(changedAt - lastKeyAt);
            road.lastCheckAfterChange.push_back(lastCheckAt - changedAt);
            road.underlineAfterChange.push_back(underlineAt - changedAt);
        }
        if (!after100 && run.checkRequests() - checksBefore >= 100)
            if (const auto figures = processFigures(run.programPid()))
                after100 = figures->residentMB;
    }
    const auto atEnd = processFigures(run.programPid());
    const QStringList problems = run.programProblems();

    std::printf("soak: %.1f minutes, %d sentences typed, %lld checks made, %d underlines drawn (%d missing)\n",
                double(elapsed.elapsed()) / 60000.0, rounds, qlonglong(run.checkRequests() - checksBefore), underlined,
                rounds - underlined);
    if (underlinedEarly > 0)
        std::printf("typos underlined before their check was asked for (left out of the figures): %d\n",
                    underlinedEarly);
    printLatencies(road);
    std::printf("longest main-loop stall while typing: %s\n",
                qPrintable(soakStall(programLogBetween(typingFrom, QDateTime::currentDateTimeUtc()))));
    printRoadsOwnTime(options->host, road);
    printFirstCheck(options->host, run, road);
    if (after100)
        std::printf("orthova resident after 100 checks: %.0f MB\n", *after100);
    std::printf("orthova resident at the end: %.0f MB%s\n", atEnd ? atEnd->residentMB : 0.0,
                run.programRuns() ? "" : " (orthova ended)");
    if (options->slowHostMs > 0) {
        if (const std::optional<long long> calls = slowHost.accessibilityCalls())
            std::printf("the slow host served %lld accessibility calls before the typing, %lld during it\n",
                        slowCallsBefore, *calls - slowCallsBefore);
        else
            std::printf("the slow host did not say how many accessibility calls it served\n");
    }
    std::printf("warning and error lines of its log: %lld\n", qlonglong(problems.size()));
    for (const QString &line : problems)
        std::printf("  %s\n", qPrintable(line));
    // Keys that never reach the host (another window took the focus) check nothing.
    if (rounds > 0 && lost == rounds) {
        std::printf("soak: no typed sentence reached the host\n");
        return 1;
    }
    if (!run.programRuns()) {
        std::printf("orthova ended: %s\n", qPrintable(run.programEnding()));
        return 1;
    }
    return 0;
}
