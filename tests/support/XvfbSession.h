#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// The window manager of a private X server: openbox, or KDE's (kwin_x11, compositing as on a
// Plasma desktop, with a home of its own for what it writes).
enum class WindowManager {
    openbox,
    kwin,
};

// A private X server with a window manager, stopped with the object.
class XvfbSession {
public:
    explicit XvfbSession(WindowManager windowManager = WindowManager::openbox) : m_windowManagerKind(windowManager) {}
    ~XvfbSession();
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;

    // The display's name (":N") once the window manager has announced itself, or an empty text
    // when either could not start. The window manager runs in `environment` (kwin wants the
    // session bus).
    QString start(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

private:
    WindowManager m_windowManagerKind;
    QProcess m_server;
    QProcess m_windowManager;
    QTemporaryDir m_windowManagerHome;
};

}  // namespace TestSupport
