#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// A private Wayland compositor with XWayland: weston in a window of a private Xvfb, its socket in
// a runtime folder of its own. Its headless back end has no seat, so no window would ever be
// activated there; the X11 back end takes the Xvfb's keyboard and pointer as its seat. Stopped
// with the object, by process.
class WestonSession {
public:
    WestonSession() = default;
    ~WestonSession();
    WestonSession(const WestonSession &) = delete;
    WestonSession &operator=(const WestonSession &) = delete;

    // Starts the compositor; an empty text once it listens and XWayland's display is known,
    // else why not.
    QString start();

    QString runtimeDirectory() const { return m_runtime.path(); }
    QString waylandDisplay() const { return QStringLiteral("wayland-orthova"); }
    // XWayland's display (":N"), started on the first X client.
    QString displayName() const { return m_displayName; }

private:
    QTemporaryDir m_runtime;
    QProcess m_outerDisplay;
    QProcess m_compositor;
    QString m_displayName;
};

}  // namespace TestSupport
