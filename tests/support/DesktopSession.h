#pragma once

#include "support/ChildSuite.h"
#include "support/NestedCompositor.h"
#include "support/SessionRuntimeFolder.h"
#include "support/XvfbSession.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <functional>

namespace TestSupport {

// A private desktop for tests of the real back ends, with the accessibility services a desktop
// session has: an X server with a window manager, a session bus of its own, the accessibility
// bus launched in it and its registry running, accessibility switched on, and a runtime folder of
// its own. Everything it started is stopped with the object, by process, and nothing its programs
// wrote in its runtime folder stays.
class DesktopSession {
public:
    // The display: Xvfb with a window manager (openbox, or KDE's for a session like a Plasma
    // desktop), or a Wayland session of a compositor with XWayland (weston unless another is
    // named).
    enum class Display {
        x11,
        wayland,
    };
    explicit DesktopSession(Display display = Display::x11, WindowManager windowManager = WindowManager::openbox)
        : m_kind(display), m_display(windowManager) {}
    // A Wayland session of that compositor with XWayland.
    explicit DesktopSession(WaylandCompositor compositor) : m_kind(Display::wayland), m_compositor(compositor) {}
    ~DesktopSession();
    DesktopSession(const DesktopSession &) = delete;
    DesktopSession &operator=(const DesktopSession &) = delete;

    // Starts the session; why it could not, or an empty text once it is ready.
    QString start();
    // What a program needs to run in the session: DISPLAY, DBUS_SESSION_BUS_ADDRESS,
    // XDG_RUNTIME_DIR, for Qt programs QT_ACCESSIBILITY, and GSETTINGS_BACKEND=memory
    // so that no program reads or writes the user's settings. A Wayland session adds
    // WAYLAND_DISPLAY, its compositor's XDG_RUNTIME_DIR and XDG_SESSION_TYPE
    // (NestedCompositor::environment),
    // DISPLAY is XWayland's, TEST_OUTER_DISPLAY names the display the compositor draws in, for a
    // NestedSeat, TEST_COMPOSITOR the compositor and TEST_COMPOSITOR_LOG what it wrote.
    QProcessEnvironment environment() const;
    // The Wayland session's compositor, to prepare before start().
    NestedCompositor &compositor() { return m_compositor; }

private:
    // Removed last, once every program of the session has ended.
    SessionRuntimeFolder m_runtime;
    Display m_kind;
    XvfbSession m_display;
    NestedCompositor m_compositor;
    QString m_displayName;
    QProcess m_sessionBus;
    QString m_sessionBusAddress;
    QProcess m_accessibilityBus;
};

// Switches accessibility on or off for the session of this process's DBUS_SESSION_BUS_ADDRESS
// (org.a11y.Status IsEnabled); whether the bus took it.
bool setAccessibilityEnabled(bool enabled);

// Runs suite in a child inside a fresh DesktopSession with QT_QPA_PLATFORM=xcb: the child's exit
// code, or -1 with a failure when the session did not start. Check requireDesktopPrograms() first.
int runSuiteInDesktopSession(const QString &suite, int timeoutMs = 120000);
// The same for the cases a gtest filter picks (see runFilterInChild), under that window manager.
int runInDesktopSession(const QString &filter, int timeoutMs = 120000,
                        WindowManager windowManager = WindowManager::openbox);

// Runs suite in a child inside a fresh Wayland DesktopSession (weston, or another compositor,
// with XWayland), with QT_QPA_PLATFORM=xcb as the program chooses there. Check
// requireWaylandSessionPrograms() first. `prepare` readies the compositor before it starts.
int runSuiteInWaylandSession(const QString &suite, int timeoutMs = 120000,
                             WaylandCompositor compositor = WaylandCompositor::weston,
                             const std::function<void(NestedCompositor &)> &prepare = {});
// The same for the cases a gtest filter picks (see runFilterInChild): several suites, one session.
int runInWaylandSession(const QString &filter, int timeoutMs, WaylandCompositor compositor);

}  // namespace TestSupport
