#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// The Wayland compositors of Debian 12 that the tests run.
enum class WaylandCompositor {
    weston,
    sway,
    kwin,
    mutter,
    gnomeShell,
};
inline const std::vector<WaylandCompositor> allWaylandCompositors{WaylandCompositor::sway, WaylandCompositor::weston,
                                                                  WaylandCompositor::kwin, WaylandCompositor::mutter,
                                                                  WaylandCompositor::gnomeShell};
// "Weston", "Sway", "Kwin", "Mutter", "GnomeShell": for the names of parameterised cases.
std::string waylandCompositorName(WaylandCompositor compositor);

// A private Wayland compositor with XWayland, in a window of a private Xvfb (the outer display),
// which gives it a seat and shows what it draws: input sent to the outer display with XTEST
// reaches the compositor as a user's would, and the outer display's pixels are its output.
// sway refuses to run as root: there it runs as nobody, and lets root's clients into its
// XWayland. GNOME Shell gets a system bus of its own and an unlocked keyring, as a login gives,
// and leaves the overview it starts in.
// Everything it started is stopped with the object, by process.
class NestedCompositor {
public:
    explicit NestedCompositor(WaylandCompositor kind = WaylandCompositor::weston) : m_kind(kind) {}
    ~NestedCompositor();
    NestedCompositor(const NestedCompositor &) = delete;
    NestedCompositor &operator=(const NestedCompositor &) = delete;

    // Starts it on the session bus at that address (KWin and GNOME Shell take their names
    // there); an empty text once it answers and XWayland's display is known, else why not.
    QString start(const QString &sessionBusAddress);

    WaylandCompositor kind() const { return m_kind; }
    // Where GNOME Shell finds its user's data (XDG_DATA_HOME), its extensions among them:
    // written before start().
    QString dataHome() const { return runtimePath(QStringLiteral("data")); }
    // The extensions GNOME Shell enables as it starts, by uuid, as a user's settings have them.
    void enableShellExtensions(const QStringList &uuids) { m_shellExtensions = uuids; }
    // What its clients need: WAYLAND_DISPLAY (a path), XDG_RUNTIME_DIR, XDG_SESSION_TYPE,
    // DISPLAY (XWayland's), and XAUTHORITY, SWAYSOCK or DBUS_SYSTEM_BUS_ADDRESS where it has
    // them.
    QProcessEnvironment environment() const;
    // What the compositor writes to its standard output and error.
    QString logFile() const { return runtimePath(QStringLiteral("compositor.log")); }
    // XWayland's display (":N").
    QString displayName() const { return m_displayName; }
    // The private Xvfb it draws in (":N").
    QString outerDisplay() const { return m_outerDisplayName; }
    // Its one output, in the outer display's pixels and its own.
    static QRect output() { return {0, 0, 1280, 800}; }

private:
    QString startOuterDisplay();
    QString startWeston(QProcessEnvironment environment);
    QString startSway(QProcessEnvironment environment);
    QString startKwin(QProcessEnvironment environment);
    QString startMutter(QProcessEnvironment environment, bool shell);
    // Waits for the file the compositor's first client writes XWayland's display name to.
    QString waitForDisplayFile(const QString &file, const char *compositor);
    QString leaveTheOverview(const QString &sessionBusAddress);
    QString unlockTheKeyring(const QProcessEnvironment &environment);
    QString runtimePath(const QString &name) const { return m_runtime.filePath(name); }

    WaylandCompositor m_kind;
    QTemporaryDir m_runtime;
    // Where root's clients keep their runtime files when the compositor runs as another user.
    QTemporaryDir m_clientRuntime;
    QProcess m_outerDisplay;
    QString m_outerDisplayName;
    QProcess m_systemBus;
    QString m_systemBusAddress;
    QProcess m_compositor;
    QProcess m_keyring;
    QString m_waylandSocket;
    QString m_displayName;
    QString m_xauthority;
    QString m_swaySocket;
    QStringList m_shellExtensions;
};

// Input and pixels of a nested compositor, through its outer display: a user's pointer and
// keyboard, and the screen as the user sees it.
class NestedSeat {
public:
    explicit NestedSeat(const QString &outerDisplay);
    ~NestedSeat();
    NestedSeat(const NestedSeat &) = delete;
    NestedSeat &operator=(const NestedSeat &) = delete;

    bool isOpen() const { return m_connection != nullptr; }
    // Moves the pointer there (the compositor's coordinates), gliding, by way of outside its
    // window the first time, so that it enters and the compositor learns where it is.
    void moveTo(QPoint point);
    void click(QPoint point);
    // Presses the button there, glides to `to` and lets go: a window's title bar dragged, or,
    // with a key held throughout (a keysym as xdotool names it: "super"), any part of it.
    void drag(QPoint from, QPoint to, const char *holding = nullptr);
    void pressKey(const char *keysym);
    // Types ASCII text through the outer display's keyboard map, as xdotool does.
    bool type(const QString &text);
    // The compositor's output as it is on the screen now.
    QImage grab();

private:
    void xdotool(const QStringList &arguments);

    xcb_connection_t *m_connection = nullptr;
    QString m_display;
    bool m_entered = false;
    QPoint m_pointer;
};

}  // namespace TestSupport
