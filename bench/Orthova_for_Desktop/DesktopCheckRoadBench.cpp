// One check on a real desktop: a text change in the text host's editor to published underline
// rectangles, through AT-SPI (text, parts and their bounds), the parser, the engine script,
// LocalBackend on loopback and the underline layout. The host's text is set outside the
// timing and the change told as the focus monitor tells it; the 10 ms and 70 ms debounces and
// the 500 ms wait run on virtual time, so they are not in the figures (as in CheckRoadBench).
// --host= picks the host's toolkit: text-host (Qt 6, the default), text-host-qt5,
// text-host-gtk3 or text-host-gtk4. --wayland runs it as a native Wayland application in a sway
// session, placed through sway's IPC as the program places it, in a KWin session, placed
// through our KWin script, or in a GNOME Shell session, placed through our Shell extension;
// the lookups of its origin are counted and timed per check (sway_lookups, sway_lookup_us and
// sway_trees; kwin_lookups and kwin_lookup_us; shell_lookups and shell_lookup_us). The
// extension answers only the program it was installed for: --install-shell-extension installs
// it for this benchmark into $XDG_DATA_HOME, for the next start of the shell.
//   scripts/with-desktop build/bench/DesktopCheckRoadBench --host=text-host-gtk4
//   scripts/with-sway build/bench/DesktopCheckRoadBench --host=text-host-gtk4 --wayland
//   scripts/with-kwin build/bench/DesktopCheckRoadBench --host=text-host-gtk4 --wayland
//   scripts/with-gnome --home /tmp/bench-gnome build/bench/DesktopCheckRoadBench --install-shell-extension
//   scripts/with-gnome --home /tmp/bench-gnome build/bench/DesktopCheckRoadBench --host=text-host-gtk4 --wayland
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/Checker/DesktopCheckerTasks.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Underlines/UnderlineModel.h"
#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/Accessibility/Wayland/KWinScriptWindows.h"
#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "Platform/Workspace/GnomeShell/ShellExtension.h"
#include "TNExperimentation/ExperimentationController.h"
#include "bench/support/AtSpiTextHost.h"
#include "bench/support/CheckRoadServices.h"
#include "bench/support/RunBenchmarks.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

using namespace Orthova;

namespace {

QString hostApp = QStringLiteral("text-host");
bool nativeWayland = false;
bool installShellExtension = false;
AtSpiTextHost *host = nullptr;

// The compositor's origins as the desktop asks for them, counted and timed; `sway` is set in a
// sway session, whose trees are counted too.
class CountedOrigins final : public Platform::WindowOriginSource {
public:
    CountedOrigins(std::shared_ptr<Platform::WindowOriginSource> windows, std::string name)
        : windows(std::move(windows)),
          sway(std::dynamic_pointer_cast<Platform::SwayIpcWindows>(this->windows)),
          name(std::move(name)) {}
    std::optional<Platform::ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) override {
        const auto start = std::chrono::steady_clock::now();
        std::optional<Platform::ToplevelGeometry> geometry = windows->toplevelGeometry(pid, title);
        microseconds += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++lookups;
        return geometry;
    }
    std::shared_ptr<Platform::WindowOriginSource> windows;
    std::shared_ptr<Platform::SwayIpcWindows> sway;
    std::string name;
    int lookups = 0;
    double microseconds = 0;
};
std::shared_ptr<CountedOrigins> origins;

const QStringList hostPrograms{QStringLiteral("text-host"), QStringLiteral("text-host-qt5"),
                               QStringLiteral("text-host-gtk3"), QStringLiteral("text-host-gtk4")};

// Takes --host=<program> out of the arguments, so the benchmark library never sees it; false
// for a program that is not one of the hosts.
bool takeHostArgument(int &argc, char **argv) {
    const QByteArray prefix("--host=");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith(prefix))
            hostApp = QString::fromUtf8(argument.mid(prefix.size()));
        else if (argument == "--wayland")
            nativeWayland = true;
        else if (argument == "--install-shell-extension")
            installShellExtension = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return hostPrograms.contains(hostApp);
}

// Two versions of a paragraph with their typos in other places, so every check has new
// proposals to lay out.
const QString texts[] = {
    QStringLiteral("This is a tset of the checking road. The weather was fine and we walked along the river "
                   "for an hour. Afterwards everyone went home and wrote a short report about the day."),
    QStringLiteral("This is a test of the checking road. The weather was fine and we walkd along the river "
                   "for an hour. Afterwards everyone went home and wrote a short reprot about the day."),
};

void BM_HostTextChangeToUnderlines(benchmark::State &state) {
    QTemporaryDir data;
    LocalBackend::LocalBackendServer server(
        {0, data.filePath(QStringLiteral("data")), nlohmann::json{{"grammar", {{"enabled", false}}}}});
    if (!server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    const auto clock = std::make_shared<Platform::VirtualTaskClock>();
    const Platform::ScopedService<Platform::TaskClock> installedClock(Platform::TaskClock::slot(), clock);
    AppGroupDefaults::shared()->setEnabledApps(QStringList{hostApp});

    const CheckRoadServices services(server.baseURL());
    const std::shared_ptr<AXMonitor> &monitor = services.monitor;
    const std::shared_ptr<DesktopChecker> &checker = services.checker;
    UnderlineModel underlines{checker};
    int layouts = 0;
    qsizetype lastCount = 0;
    underlines.underlines.subscribe(&underlines, [&](const QList<Underline> &list) {
        layouts += !list.isEmpty();
        lastCount = list.size();
    });

    host->send({{"command", "set-text"}, {"field", "Editor"}, {"text", texts[0].toStdString()}});
    monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{hostApp}, Platform::RunningApplication::empty()},
                                        .id = QStringLiteral("editor"),
                                        .textFieldIdentifier = QStringLiteral("editor"),
                                        .element = host->editor,
                                        .supportsChecking = true,
                                        .role = QStringLiteral("AXTextArea"),
                                        .documentTitle = {},
                                        .documentElement = {}});
    checker->start(Orthova::CheckerTasks::shared());

    using Case = Checker::Status::Case;
    bool failed = false;
    const auto waitFor = [&](const std::function<bool()> &done) {
        const QDeadlineTimer deadline(30000);
        while (!failed && !done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            failed = deadline.hasExpired() || checker->status.value().value == Case::error;
        }
    };
    // The three phases beyond the deliberate waits, each in wall time and in the requests it
    // makes to the host: reading, parsing and splitting the text; the engine script, LocalBackend
    // and placing the proposals; laying out the underlines.
    struct Phase {
        const char *name;
        double milliseconds = 0;
        int requests = 0;
    };
    Phase phases[] = {{"read_parse_split"}, {"engine_server_proposals"}, {"underline_layout"}};
    const auto timed = [&](Phase &phase, const std::function<void()> &run) {
        const int requestsBefore = host->desktop->requestCount();
        const auto start = std::chrono::steady_clock::now();
        run();
        phase.milliseconds +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        phase.requests += host->desktop->requestCount() - requestsBefore;
    };
    const auto oneCheck = [&] {
        const int before = layouts;
        checker->status.set(Case::done);
        Q_EMIT monitor->textChanged();
        timed(phases[0], [&] {
            clock->advance(DesktopChecker::textChangeDelay);
            waitFor([&] { return checker->status.value().value == Case::sentenceSplittingDone; });
        });
        timed(phases[1], [&] {
            clock->advance(DesktopCheckerTasks::engineDelay);
            waitFor([&] { return checker->status.value().value == Case::proposals; });
        });
        timed(phases[2], [&] {
            clock->advance(UnderlineModel::debounceDelay);
            waitFor([&] { return layouts > before; });
        });
    };
    oneCheck();  // the focus's own check, and the engine's first load
    for (Phase &phase : phases)
        phase = Phase{phase.name};
    const int lookupsBefore = origins ? origins->lookups : 0;
    const double lookupMicrosecondsBefore = origins ? origins->microseconds : 0;
    const int treesBefore = origins && origins->sway ? origins->sway->treesRead() : 0;
    int version = 0;
    for (auto _ : state) {
        state.PauseTiming();
        version = 1 - version;
        host->send({{"command", "set-text"}, {"field", "Editor"}, {"text", texts[version].toStdString()}});
        state.ResumeTiming();
        oneCheck();
        if (failed)
            break;
    }
    if (failed)
        state.SkipWithError("the check failed or gave no underlines");
    const double checks = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    for (const Phase &phase : phases) {
        state.counters[std::string(phase.name) + "_ms"] = phase.milliseconds / checks;
        state.counters[std::string(phase.name) + "_requests"] = phase.requests / checks;
    }
    state.counters["underlines"] = double(lastCount);
    if (origins) {
        state.counters[origins->name + "_lookups"] = (origins->lookups - lookupsBefore) / checks;
        state.counters[origins->name + "_lookup_us"] = (origins->microseconds - lookupMicrosecondsBefore) / checks;
        if (origins->sway)
            state.counters["sway_trees"] = (origins->sway->treesRead() - treesBefore) / checks;
    }
    state.SetLabel(hostApp.toStdString());
}
BENCHMARK(BM_HostTextChangeToUnderlines)->Unit(benchmark::kMillisecond)->UseRealTime();

// Installs the Shell extension for this program into $XDG_DATA_HOME, in the variant of the
// installed shell.
int installShellExtensionForThisProgram(int argc, char **argv) {
    const QCoreApplication application(argc, argv);
    QProcess shell;
    shell.start(QStringLiteral("gnome-shell"), {QStringLiteral("--version")});
    const std::optional<Platform::ShellExtension::Variant> variant =
        shell.waitForFinished(30000)
            ? Platform::ShellExtension::variantFor(QString::fromUtf8(shell.readAll()).trimmed().section(u' ', -1))
            : std::nullopt;
    if (!variant) {
        std::fputs("DesktopCheckRoadBench: no GNOME Shell the extension knows\n", stderr);
        return 1;
    }
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    if (!Platform::ShellExtension::install(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                           *variant, program)) {
        std::fputs("DesktopCheckRoadBench: the extension could not be installed\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("DesktopCheckRoadBench: no X display; run it under scripts/with-desktop\n", stderr);
        return 1;
    }
    if (!takeHostArgument(argc, argv)) {
        std::fprintf(stderr, "DesktopCheckRoadBench: --host= takes one of: %s\n",
                     qPrintable(hostPrograms.join(QStringLiteral(", "))));
        return 2;
    }
    if (installShellExtension)
        return installShellExtensionForThisProgram(argc, argv);
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QGuiApplication application(argc, argv);
    TNExperimentation::ExperimentationController::slot().exchange(
        std::make_shared<TNExperimentation::ExperimentationController>(nullptr, standardUserDefaults()));
    AtSpiTextHost started;
    if (!started.start(hostApp, nativeWayland ? QStringList{QStringLiteral("--wayland")} : QStringList{})) {
        std::fputs(
            "DesktopCheckRoadBench: the text host did not come onto the accessibility bus (run it under "
            "scripts/with-desktop)\n",
            stderr);
        return 1;
    }
    host = &started;
    QTemporaryDir kwinData;
    if (nativeWayland &&
        QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.gnome.Shell"))) {
        const auto shell = std::make_shared<Platform::ShellExtensionWindows>();
        const QDeadlineTimer deadline(10000);
        const auto listsHost = [&] {
            const std::optional<std::vector<Platform::ShellExtensionWindows::Window>> windows = shell->windows();
            return windows &&
                   std::ranges::any_of(*windows, [&](const auto &window) { return window.pid == started.pid; });
        };
        while (!listsHost() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!listsHost()) {
            std::fprintf(stderr,
                         "DesktopCheckRoadBench: the Shell extension does not list the host (%s); install it first "
                         "with --install-shell-extension, for the next start of the shell\n",
                         qPrintable(shell->lastFailure()));
            return 1;
        }
        origins = std::make_shared<CountedOrigins>(shell, "shell");
        started.desktop->placeNativeWindows(origins, {});
    } else if (nativeWayland) {
        const QString swaySocket = qEnvironmentVariable("SWAYSOCK");
        const std::shared_ptr<Platform::CompositorWindowList> windows =
            !swaySocket.isEmpty()
                ? std::shared_ptr<Platform::CompositorWindowList>(Platform::SwayIpcWindows::connect(swaySocket))
                : Platform::KWinScriptWindows::start(QDBusConnection::sessionBus(),
                                                     kwinData.filePath(QStringLiteral("kwin/windows.js")),
                                                     QStringLiteral("orthova-windows-bench"));
        if (!windows) {
            std::fputs(
                "DesktopCheckRoadBench: --wayland needs sway or KWin (run it under scripts/with-sway or "
                "scripts/with-kwin)\n",
                stderr);
            return 1;
        }
        // KWin's script tells of the host's window in its own time.
        const QDeadlineTimer deadline(10000);
        while (!std::ranges::any_of(windows->windows(), [&](const Platform::CompositorWindow &window) {
            return window.pid == started.pid;
        }) && !deadline.hasExpired()) {
            windows->refresh();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        origins = std::make_shared<CountedOrigins>(windows, swaySocket.isEmpty() ? "kwin" : "sway");
        started.desktop->placeNativeWindows(origins, [windows] {
            const std::optional<Platform::CompositorWindow> focused = windows->focusedWindow();
            return focused ? focused->pid : 0;
        });
    }
    const int status = runBenchmarks(argc, argv);
    // KWin's script is unloaded over the session bus, which goes with the application: a source
    // left to the exit handlers waited for its answer forever.
    origins.reset();
    return status;
}
