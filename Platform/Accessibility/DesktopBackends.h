#pragma once

#include "Platform/Errors/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// The desktops the program can follow: "sim" (the simulated desktop, from desktop_fixture) and
// "x11" (real applications through AT-SPI, the window manager and /proc).
QStringList availableDesktopBackends();

// What a choice of desktop depends on: the configured name, and the session the program runs in.
struct DesktopFacts {
    std::optional<QString> configured;  // desktop_backend, when set
    bool hasDisplay = false;            // DISPLAY is set
    QString qtPlatform;                 // QGuiApplication::platformName()
};
// The configured name, else "x11" when Qt draws on an X11 display, else "sim".
QString chooseDesktopBackend(const DesktopFacts &facts);
// The facts of this process: configuration, environment and the running QGuiApplication.
DesktopFacts currentDesktopFacts();

// Installs the accessibility back end, the workspace, the global input and the key poster of
// that desktop, or fails with why it could not (an unknown name, a fixture that does not load).
// Main thread, after the QGuiApplication.
Result<void> installDesktopBackends(const QString &backend, const QString &fixturePath);

}  // namespace Platform
