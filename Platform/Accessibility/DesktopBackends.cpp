#include "Platform/Accessibility/DesktopBackends.h"

#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "Platform/Accessibility/AtSpi/InstallAtSpiDesktop.h"
#include "Platform/Accessibility/FollowedApplications.h"
#include "Platform/Accessibility/GnomeShell/LayeredWindowOrigins.h"
#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/Accessibility/Simulated/InstallSimulatedDesktop.h"
#include "Platform/Accessibility/Wayland/KWinScriptWindows.h"
#include "Platform/Accessibility/Wayland/SwayIpcWindows.h"
#include "Platform/Accessibility/X11/X11WindowOrigins.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/GlobalEvents/GnomeShell/ShellPointerEvents.h"
#include "Platform/GlobalEvents/Wayland/WaylandGlobalEvents.h"
#include "Platform/GlobalEvents/X11/X11GlobalEvents.h"
#include "Platform/GlobalShortcuts/X11/X11GlobalShortcuts.h"
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/OverlayWindows/OverlayPointerEvents.h"
#include "Platform/OverlayWindows/OverlaySurface.h"
#include "Platform/OverlayWindows/Wayland/LayerShellOverlaySurface.h"
#include "Platform/OverlayWindows/X11/X11OverlayStacking.h"
#include "Platform/Pasteboard/GnomeShell/ShellClipboardPaste.h"
#include "Platform/Pasteboard/Wayland/DataControlPaste.h"
#include "Platform/Pasteboard/Wayland/RemoteDesktopKeyboard.h"
#include "Platform/Screens/QtScreenSource.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/Wayland/WaylandConnection.h"
#include "Platform/WindowList/GnomeShell/ShellWindowStacking.h"
#include "Platform/Workspace/AtSpi/WaylandSessionWorkspace.h"
#include "Platform/Workspace/GnomeShell/ShellExtensionStep.h"
#include "Platform/Workspace/Wayland/CompositorSessionWorkspace.h"
#include "Platform/Workspace/X11/X11Workspace.h"
#include "Platform/X11/XcbConnection.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace Platform {

namespace {
const QString simulated = QStringLiteral("sim");
const QString x11 = QStringLiteral("x11");
const QString gnomeShellName = QStringLiteral("org.gnome.Shell");
const QString mutterName = QStringLiteral("org.gnome.Mutter.DisplayConfig");
constexpr int westonPanelHeight = 32;
const QString kwinName = QStringLiteral("org.kde.KWin");

// Who manages XWayland's windows, as its supporting window names it (EWMH).
QString windowManagerName(XcbConnection &x11) {
    const std::optional<uint32_t> check = x11.number(x11.root(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    const std::optional<QByteArray> name = check ? x11.bytes(*check, "_NET_WM_NAME") : std::nullopt;
    return name ? QString::fromUtf8(*name) : QString();
}

// The socket libwayland connects to: WAYLAND_DISPLAY as a path, or a name in the runtime folder.
QString waylandSocketPath(const Configuration &configuration) {
    const QString display =
        configuration.waylandDisplay().isEmpty() ? QStringLiteral("wayland-0") : configuration.waylandDisplay();
    if (display.startsWith(u'/'))
        return display;
    const QString folder = configuration.runtimeDirectory();
    return folder.isEmpty() ? QString() : folder + u'/' + display;
}

// Whether a compositor listens on the socket: a connection it accepts, closed at once.
bool acceptsConnection(const QString &path) {
    const QByteArray bytes = path.toLocal8Bit();
    sockaddr_un address{};
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

// The program's own settings, where the portal's grant is kept; nothing when they cannot be
// opened (the grant is then asked for again next run).
std::shared_ptr<UserDefaults> programSettings() {
    Result<std::unique_ptr<UserDefaults>> opened = UserDefaults::open(appBundleIdentifier());
    return opened ? std::shared_ptr<UserDefaults>(std::move(*opened)) : nullptr;
}

// Whether the extension answered as the back ends were installed.
bool nativeWindowsPlaced = false;

// GNOME Shell's native windows, as the program's extension tells them: placed through their
// origins, and in front as the shell gives them the focus.
std::shared_ptr<ShellExtensionWindows> followShellWindows(const std::shared_ptr<X11WindowOrigins> &xwayland,
                                                          const std::shared_ptr<WaylandSessionWorkspace> &workspace) {
    auto shell = std::make_shared<ShellExtensionWindows>();
    // Asked once now, so that the service sends its signals here, or its absence is logged. A
    // shell still busy with its own start (a login) may take seconds to answer: an answer given
    // up on here would leave the session without its native windows.
    const std::optional<std::vector<ShellExtensionWindows::Window>> windows = shell->windows(std::chrono::seconds(10));
    nativeWindowsPlaced = windows.has_value();
    // The first run installs the extension; a later one offers it again where the user turned
    // it off.
    const std::weak_ptr<ShellExtensionWindows> answering = shell;
    auto step = std::make_shared<ShellExtensionStep>(
        [answering] {
            const std::shared_ptr<ShellExtensionWindows> alive = answering.lock();
            return alive && alive->windows().has_value();
        },
        ShellExtensionStep::Places{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                                   QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath(),
                                   QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                       QStringLiteral("/gnome-shell-extension-installed")});
    step->start();
    WindowServiceSetup::slot().exchange(step);
    const auto origins = std::make_shared<LayeredWindowOrigins>(xwayland, shell);
    WindowOriginSource::slot().exchange(origins);
    FollowedApplications::slot().exchange(FollowedApplications::withKnownOrigins(origins));
    // The X server stacks XWayland's windows only; the shell stacks native ones among them.
    WindowStacking::slot().exchange(std::make_shared<ShellWindowStacking>(shell));
    if (const auto desktop = std::dynamic_pointer_cast<AtSpiDesktop>(AXBackend::shared())) {
        desktop->placeNativeWindows(origins, {});
        // A window dragged or resized moves its underlines now, not at the next check.
        QObject::connect(shell.get(), &ShellExtensionWindows::noticed, desktop.get(),
                         [desktop = desktop.get()](int pid, const QString &title, const QString &notification) {
                             desktop->compositorWindowNoticed(pid, title, notification);
                         });
    }
    const std::weak_ptr<WaylandSessionWorkspace> front = workspace;
    QObject::connect(shell.get(), &ShellExtensionWindows::focusChanged, workspace.get(), [front](quint64, uint pid) {
        if (const std::shared_ptr<WaylandSessionWorkspace> alive = front.lock(); alive && pid > 0)
            alive->applicationFocused(pid_t(pid));
    });
    // The shell tells of the focus only as it moves: an application in front before the program
    // started is followed from the first answer.
    for (const ShellExtensionWindows::Window &window : windows.value_or(std::vector<ShellExtensionWindows::Window>()))
        if (window.focused && window.pid > 0)
            workspace->applicationFocused(window.pid);
    return shell;
}

QString sessionPart(const DesktopChoice &choice) {
    if (choice.session == DesktopSessionKind::wayland)
        return QStringLiteral("Wayland session (%1)").arg(compositorFamilyName(choice.family));
    return choice.session == DesktopSessionKind::x11 ? QStringLiteral("X11 session")
                                                     : QStringLiteral("no X11 or Wayland display");
}

// Whether the compositor places native windows for us: sway through its IPC, KWin through our
// script.
bool followsNativeWindows(const DesktopFacts &facts, CompositorFamily family) {
    return (family == CompositorFamily::sway && facts.hasSwaySocket) ||
           (family == CompositorFamily::kwin && facts.busNames.contains(kwinName));
}

// The compositor's list of every window: sway's IPC, or our script in KWin.
std::shared_ptr<CompositorWindowList> compositorWindows(CompositorFamily family) {
    const std::shared_ptr<const Configuration> configuration = Configuration::shared();
    if (family == CompositorFamily::sway)
        return SwayIpcWindows::connect(configuration->swaySocket());
    return KWinScriptWindows::start(QDBusConnection::sessionBus(), KWinScriptWindows::defaultScriptPath());
}

// sway and KWin list every window, and their layer shell takes overlays above native and
// XWayland windows alike: native applications are followed, their text read in window
// coordinates and placed at the compositor's origins, underlined on the layer shell, whose input
// region hears hover and clicks on the underlines. Whether it could (the compositor answered, a
// layer shell).
bool installCompositorProviders(const std::shared_ptr<X11Workspace> &x11, CompositorFamily family) {
    const std::shared_ptr<const Configuration> configuration = Configuration::shared();
    const std::shared_ptr<CompositorWindowList> windows = compositorWindows(family);
    const std::shared_ptr<WaylandConnection> wayland = WaylandConnection::open(configuration->waylandDisplay());
    const std::shared_ptr<LayerShellOverlaySurface> overlay =
        LayerShellOverlaySurface::create(wayland, OverlaySurface::makeXWayland());
    const std::shared_ptr<AtSpiDesktop> desktop = std::dynamic_pointer_cast<AtSpiDesktop>(AXBackend::shared());
    if (!windows || !overlay || !desktop || !x11) {
        platformLogger(u"DesktopBackends")
            .error(
                "❌ %{public}s > %{public}s lists no windows or has no layer shell: following XWayland "
                "applications only",
                "installCompositorProviders()", compositorFamilyName(family));
        return false;
    }
    OverlaySurface::slot().exchange(overlay);
    WindowOriginSource::slot().exchange(windows);
    FollowedApplications::slot().exchange(FollowedApplications::withKnownOrigins(windows));
    Workspace::slot().exchange(std::make_shared<CompositorSessionWorkspace>(x11, windows));
    const std::weak_ptr<CompositorWindowList> weakWindows = windows;
    desktop->placeNativeWindows(windows, [weakWindows]() -> pid_t {
        const std::shared_ptr<CompositorWindowList> alive = weakWindows.lock();
        const std::optional<CompositorWindow> focused = alive ? alive->focusedWindow() : std::nullopt;
        return focused ? focused->pid : 0;
    });
    QObject::connect(windows.get(), &CompositorWindowList::noticed, desktop.get(),
                     [desktop = desktop.get()](int pid, const QString &title, const QString &notification) {
                         desktop->compositorWindowNoticed(pid, title, notification);
                     });
    QObject::connect(windows.get(), &CompositorWindowList::focusChanged, desktop.get(),
                     [desktop = desktop.get()](const std::optional<CompositorWindow> &window) {
                         desktop->compositorFocusChanged(window ? int(window->pid) : 0);
                     });
    GlobalEventMonitor::slot().exchange(std::make_shared<WaylandGlobalEvents>(GlobalEventMonitor::shared(), overlay));
    // Without data control, a native window that refuses accessibility's writes gets none.
    if (std::shared_ptr<ClipboardPaste> paste = DataControlPaste::create(wayland, windows, programSettings()))
        ClipboardPaste::slot().exchange(std::move(paste));
    return true;
}

// The empty desktop, and why.
DesktopChoice followingNothing(DesktopChoice choice, const QString &why) {
    choice.backend = simulated;
    choice.description = sessionPart(choice) + why + QStringLiteral(": following no applications");
    return choice;
}
}  // namespace

QStringList availableDesktopBackends() { return {simulated, x11}; }

QString sessionKindName(DesktopSessionKind kind) {
    switch (kind) {
    case DesktopSessionKind::x11:
        return QStringLiteral("X11");
    case DesktopSessionKind::wayland:
        return QStringLiteral("Wayland");
    case DesktopSessionKind::none:
        break;
    }
    return QStringLiteral("no display");
}

QString compositorFamilyName(CompositorFamily family) {
    switch (family) {
    case CompositorFamily::gnomeShell:
        return QStringLiteral("GNOME Shell");
    case CompositorFamily::mutter:
        return QStringLiteral("mutter");
    case CompositorFamily::kwin:
        return QStringLiteral("KWin");
    case CompositorFamily::sway:
        return QStringLiteral("sway");
    case CompositorFamily::hyprland:
        return QStringLiteral("Hyprland");
    case CompositorFamily::weston:
        return QStringLiteral("weston");
    case CompositorFamily::unknown:
        break;
    }
    return QStringLiteral("an unknown compositor");
}

DesktopSessionKind desktopSessionKind(const DesktopFacts &facts) {
    if (facts.sessionType == u"x11" && facts.hasDisplay)
        return DesktopSessionKind::x11;
    if (!facts.waylandDisplay.isEmpty() || facts.sessionType == u"wayland")
        return DesktopSessionKind::wayland;
    return facts.hasDisplay ? DesktopSessionKind::x11 : DesktopSessionKind::none;
}

CompositorFamily compositorFamily(const DesktopFacts &facts) {
    if (facts.busNames.contains(gnomeShellName))
        return CompositorFamily::gnomeShell;
    if (facts.busNames.contains(kwinName))
        return CompositorFamily::kwin;
    if (facts.hasSwaySocket)
        return CompositorFamily::sway;
    if (facts.hasHyprlandInstance)
        return CompositorFamily::hyprland;
    if (facts.busNames.contains(mutterName))
        return CompositorFamily::mutter;
    // The window manager of XWayland is the compositor's own.
    const QString &manager = facts.x11WindowManager;
    if (manager == u"GNOME Shell")
        return CompositorFamily::gnomeShell;
    if (manager.startsWith(u"Mutter"))
        return CompositorFamily::mutter;
    if (manager == u"KWin")
        return CompositorFamily::kwin;
    if (manager == u"Weston WM")
        return CompositorFamily::weston;
    return CompositorFamily::unknown;
}

DesktopChoice chooseDesktop(const DesktopFacts &facts) {
    DesktopChoice choice;
    choice.session = desktopSessionKind(facts);
    if (choice.session == DesktopSessionKind::wayland)
        choice.family = compositorFamily(facts);
    if (facts.configured && !facts.configured->isEmpty()) {
        choice.backend = *facts.configured;
        choice.followsOnlyXWayland = choice.session == DesktopSessionKind::wayland && choice.backend == x11 &&
                                     !followsNativeWindows(facts, choice.family);
        choice.description =
            sessionPart(choice) + QStringLiteral(": desktop backend \"%1\" as configured").arg(choice.backend);
        return choice;
    }
    const bool drawsOnX11 = facts.qtPlatform != u"offscreen" && facts.qtPlatform != u"minimal";
    switch (choice.session) {
    case DesktopSessionKind::none:
        return followingNothing(choice, QString());
    case DesktopSessionKind::x11:
        if (!drawsOnX11)
            return followingNothing(choice, QStringLiteral(", Qt draws on \"%1\"").arg(facts.qtPlatform));
        choice.backend = x11;
        choice.description = sessionPart(choice) + QStringLiteral(": following applications through AT-SPI");
        return choice;
    case DesktopSessionKind::wayland:
        break;
    }
    if (!facts.compositorAnswers)
        return followingNothing(choice, QStringLiteral(", but no compositor answers on its socket"));
    if (!facts.hasDisplay)
        return followingNothing(choice, QStringLiteral(" without XWayland (DISPLAY is unset)"));
    if (facts.qtPlatform != u"xcb")
        return followingNothing(choice,
                                QStringLiteral(", Qt draws on \"%1\", not through XWayland (QT_QPA_PLATFORM=xcb would)")
                                    .arg(facts.qtPlatform));
    choice.backend = x11;
    if (followsNativeWindows(facts, choice.family)) {
        choice.description =
            sessionPart(choice) + QStringLiteral(
                                      ": following native Wayland and XWayland applications through "
                                      "the compositor's IPC and AT-SPI, underlined on its layer shell");
        return choice;
    }
    choice.followsOnlyXWayland = true;
    // The shell's own windows come from the program's extension, asked for next: its answer is
    // the start's next line.
    if (choice.family == CompositorFamily::gnomeShell) {
        choice.description = sessionPart(choice) + QStringLiteral(
                                                       ": following applications that run through XWayland, and "
                                                       "native Wayland applications once the program's shell "
                                                       "extension answers");
        return choice;
    }
    choice.description =
        sessionPart(choice) +
        QStringLiteral(
            ": following applications that run through XWayland, underlines drawn only over their windows; "
            "native Wayland applications are not followed");
    return choice;
}

bool placesNativeWindows() { return nativeWindowsPlaced; }

QString chooseDesktopBackend(const DesktopFacts &facts) { return chooseDesktop(facts).backend; }

DesktopFacts currentDesktopFacts() {
    DesktopFacts facts;
    const std::shared_ptr<const Configuration> shared = Configuration::shared();
    const Configuration &configuration = *shared;
    facts.configured = configuration.value(QStringLiteral("desktop_backend"));
    facts.hasDisplay = !configuration.displayName().isEmpty();
    facts.qtPlatform = QGuiApplication::platformName();
    facts.waylandDisplay = configuration.waylandDisplay();
    facts.sessionType = configuration.sessionType();
    if (desktopSessionKind(facts) != DesktopSessionKind::wayland)
        return facts;
    facts.compositorAnswers = acceptsConnection(waylandSocketPath(configuration));
    if (const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface()) {
        for (const QString &name : {gnomeShellName, mutterName, kwinName}) {
            if (bus->isServiceRegistered(name).value())
                facts.busNames << name;
        }
    }
    facts.hasSwaySocket = !configuration.swaySocket().isEmpty();
    facts.hasHyprlandInstance = !configuration.hyprlandInstance().isEmpty();
    if (facts.hasDisplay) {
        if (const std::shared_ptr<XcbConnection> x11 = XcbConnection::open())
            facts.x11WindowManager = windowManagerName(*x11);
    }
    return facts;
}

void preferXWaylandForQt() {
    const std::shared_ptr<const Configuration> configuration = Configuration::shared();
    DesktopFacts facts;
    facts.hasDisplay = !configuration->displayName().isEmpty();
    facts.waylandDisplay = configuration->waylandDisplay();
    facts.sessionType = configuration->sessionType();
    if (desktopSessionKind(facts) == DesktopSessionKind::wayland && facts.hasDisplay &&
        configuration->qtPlatformRequest().isEmpty())
        qputenv("QT_QPA_PLATFORM", "xcb");
}

Result<void> installDesktopBackends(const QString &backend, const QString &fixturePath, const DesktopChoice &choice) {
    const DesktopSessionKind session = choice.session;
    // XWayland's managers would centre, grow, frame or focus the program's windows, and raise
    // the frame of a clicked window over them.
    if (session == DesktopSessionKind::wayland && QGuiApplication::platformName() == u"xcb") {
        OverlaySurface::slot().exchange(OverlaySurface::makeXWayland());
        X11OverlayStacking::start(XcbConnection::open(), qGuiApp);
    }
    // weston's panel (its desktop shell's, 32 px at the top) lies over XWayland's windows and in
    // no X work area: the program's button and popover keep below it.
    if (session == DesktopSessionKind::wayland && choice.family == CompositorFamily::weston)
        if (const auto screens = std::dynamic_pointer_cast<QtScreenSource>(ScreenSource::shared()))
            screens->reserveUntoldPanels(QMargins(0, westonPanelHeight, 0, 0));
    if (backend == simulated)
        return installSimulatedDesktop(fixturePath);
    if (backend == x11) {
        if (Result<void> installed = installAtSpiDesktop(session == DesktopSessionKind::wayland); !installed)
            return installed;
        const std::shared_ptr<X11Workspace> workspace = std::dynamic_pointer_cast<X11Workspace>(Workspace::shared());
        const auto origins = std::make_shared<X11WindowOrigins>(workspace ? workspace->connection() : nullptr);
        std::shared_ptr<ShellExtensionWindows> shell;
        WindowOriginSource::slot().exchange(origins);
        // XWayland tells nothing of native Wayland windows: the accessibility bus tells when one
        // comes to the front, and such an application is placed only where the compositor
        // tells where its windows lie (GNOME Shell, through the program's extension).
        if (session == DesktopSessionKind::wayland && workspace) {
            const std::shared_ptr<FollowedApplications> onXWayland = FollowedApplications::withKnownOrigins(origins);
            FollowedApplications::slot().exchange(onXWayland);
            const std::weak_ptr<AXBackend> backend = AXBackend::shared();
            const auto wayland = std::make_shared<WaylandSessionWorkspace>(workspace, onXWayland, [backend] {
                const std::shared_ptr<AXBackend> alive = backend.lock();
                return alive && alive->isProcessTrusted();
            });
            Workspace::slot().exchange(wayland);
            if (choice.family == CompositorFamily::gnomeShell)
                shell = followShellWindows(origins, wayland);
        }
        // Without XInput 2.2 the monitor that installs nothing stays.
        std::shared_ptr<GlobalEventMonitor> monitor = X11GlobalEvents::create();
        // Over native windows XWayland sees no pointer: the shell tells where it is, and the
        // underlines take the pointer over the words they mark, so that a click on one is heard.
        if (shell && placesNativeWindows()) {
            std::shared_ptr<OverlayPointerEvents> onOverlays;
            if (QGuiApplication::platformName() == u"xcb") {
                onOverlays = std::make_shared<OverlayPointerEvents>();
                OverlaySurface::slot().exchange(OverlaySurface::makeXWayland(onOverlays));
            }
            const std::weak_ptr<WaylandSessionWorkspace> front =
                std::dynamic_pointer_cast<WaylandSessionWorkspace>(Workspace::shared());
            monitor = std::make_shared<ShellPointerEvents>(
                monitor ? monitor : GlobalEventMonitor::makeStandIn(), shell,
                [front] {
                    const std::shared_ptr<WaylandSessionWorkspace> alive = front.lock();
                    return alive && alive->nativeInFront();
                },
                onOverlays);
        }
        if (monitor)
            GlobalEventMonitor::slot().exchange(std::move(monitor));
        // A native window that refuses accessibility's writes is pasted into through the shell's
        // clipboard and the portal's keyboard.
        if (shell && placesNativeWindows()) {
            const std::weak_ptr<WaylandSessionWorkspace> front =
                std::dynamic_pointer_cast<WaylandSessionWorkspace>(Workspace::shared());
            ClipboardPaste::slot().exchange(std::make_shared<ShellClipboardPaste>(
                shell, std::make_unique<RemoteDesktopKeyboard>(QDBusConnection::sessionBus(), programSettings()),
                [front] {
                    const std::shared_ptr<WaylandSessionWorkspace> alive = front.lock();
                    return alive && alive->nativeInFront();
                }));
        }
        if (session == DesktopSessionKind::wayland && !choice.followsOnlyXWayland &&
            (choice.family == CompositorFamily::sway || choice.family == CompositorFamily::kwin))
            installCompositorProviders(workspace, choice.family);
        // Without XTEST the poster that makes no events stays, and typing reports its failure.
        if (std::shared_ptr<KeyEventPoster> poster = X11KeyEventPoster::create())
            KeyEventPoster::slot().exchange(std::move(poster));
        // Without Qt on an X display, or XKB, no shortcut is grabbed.
        if (std::shared_ptr<GlobalShortcutGrabs> grabs =
                X11GlobalShortcuts::create(session == DesktopSessionKind::wayland))
            GlobalShortcutGrabs::slot().exchange(std::move(grabs));
        return {};
    }
    return Failure(QStringLiteral("unknown desktop backend \"%1\" (available: %2)")
                       .arg(backend, availableDesktopBackends().join(QStringLiteral(", "))));
}

}  // namespace Platform
