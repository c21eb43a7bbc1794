#pragma once

#include "Platform/Errors/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// The desktops the program can follow: "sim" (the simulated desktop, from desktop_fixture, and
// without one the empty desktop) and "x11" (real applications through AT-SPI, the window
// manager and /proc; on a Wayland session those that run through XWayland).
QStringList availableDesktopBackends();

// The login session the program runs in.
enum class DesktopSessionKind {
    x11,
    wayland,
    none,
};
// The Wayland compositor, as far as the session bus, the environment and XWayland's window
// manager tell.
enum class CompositorFamily {
    unknown,
    gnomeShell,
    mutter,
    kwin,
    sway,
    hyprland,
    weston,
};
// "X11", "Wayland", "no display"; "GNOME Shell", "mutter", "KWin", "sway", "Hyprland", "weston",
// "an unknown compositor".
QString sessionKindName(DesktopSessionKind kind);
QString compositorFamilyName(CompositorFamily family);

// What a choice of desktop depends on: the configured name, and the session the program runs in.
struct DesktopFacts {
    std::optional<QString> configured;  // desktop_backend, when set
    bool hasDisplay = false;            // DISPLAY is set
    QString qtPlatform;                 // QGuiApplication::platformName()
    QString waylandDisplay;             // WAYLAND_DISPLAY
    QString sessionType;                // XDG_SESSION_TYPE
    bool compositorAnswers = false;     // the Wayland display's socket takes a connection
    QStringList busNames;               // which of org.gnome.Shell, org.gnome.Mutter.DisplayConfig and
                                        // org.kde.KWin the session bus has
    bool hasSwaySocket = false;         // SWAYSOCK is set
    bool hasHyprlandInstance = false;   // HYPRLAND_INSTANCE_SIGNATURE is set
    QString x11WindowManager;           // the _NET_WM_NAME of the X display's window manager
};

// The desktop the program follows, and why.
struct DesktopChoice {
    QString backend;
    DesktopSessionKind session = DesktopSessionKind::none;
    CompositorFamily family = CompositorFamily::unknown;
    // On a Wayland session the x11 back end reaches only XWayland's applications: the native
    // ones are not followed, and the user is told so once. Not on sway, whose IPC places them.
    bool followsOnlyXWayland = false;
    // The line the start logs: the session found and what it gets.
    QString description;
};

// The session kind: Wayland when WAYLAND_DISPLAY is set or XDG_SESSION_TYPE says so (but an
// X11 login with a display stays X11), else X11 with a display, else none.
DesktopSessionKind desktopSessionKind(const DesktopFacts &facts);
CompositorFamily compositorFamily(const DesktopFacts &facts);
// The configured name wins; else "x11" when Qt draws on the X11 display (on Wayland, through
// XWayland), else the empty desktop "sim".
DesktopChoice chooseDesktop(const DesktopFacts &facts);
QString chooseDesktopBackend(const DesktopFacts &facts);
// The facts of this process: configuration, environment, the session bus and the running
// QGuiApplication.
DesktopFacts currentDesktopFacts();

// Before the QGuiApplication: on a Wayland session with XWayland, Qt draws through XWayland
// unless QT_QPA_PLATFORM says otherwise, so that the overlay's windows go where they are put.
void preferXWaylandForQt();

// Installs the accessibility back end, the workspace, the global input, the shortcut grabs and the key poster of
// that desktop, or fails with why it could not (an unknown name, a fixture that does not load).
// On a Wayland session (choice.session) the x11 back end also follows native applications'
// activations and leaves them unfollowed, and the program's windows bypass XWayland's window
// manager; on sway (but for choice.followsOnlyXWayland) native applications are followed
// through sway's IPC and underlined on its layer shell, and native windows get pastes through
// its data control and a virtual keyboard. Main thread, after the QGuiApplication.
Result<void> installDesktopBackends(const QString &backend, const QString &fixturePath,
                                    const DesktopChoice &choice = {});

}  // namespace Platform
