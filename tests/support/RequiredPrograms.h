#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace TestSupport {

enum class WaylandCompositor;

// A case that cannot run here for want of a Debian package: it fails when CI=true, where
// scripts/install-deps has installed everything, and is skipped elsewhere, the message naming the
// package. Call from SetUp (the case's body then does not run) or return from the body after it.
void cannotRunWithout(const QString &package, const std::string &why);

// Whether every program is on the search path (or, given as a path, executable); for the first
// one missing, cannotRunWithout the package that scripts/install-deps.programs names for it.
[[nodiscard]] bool requirePrograms(const QStringList &programs);
// The programs of a DesktopSession: Xvfb, openbox, dbus-daemon and the accessibility bus launcher.
[[nodiscard]] bool requireDesktopPrograms();
// Those of a Wayland DesktopSession: weston, Xwayland and Qt's Wayland platform besides.
[[nodiscard]] bool requireWaylandSessionPrograms();
// The same for a session of that compositor (NestedCompositor), with what it needs to run nested.
[[nodiscard]] bool requireWaylandSessionPrograms(WaylandCompositor compositor);
// Those of a DesktopSession under KDE's window manager: kwin_x11 besides.
[[nodiscard]] bool requireKdeSessionPrograms();

}  // namespace TestSupport
