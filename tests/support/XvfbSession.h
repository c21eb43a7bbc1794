#pragma once

#include <QProcess>
#include <QString>

namespace TestSupport {

// A private X server with a window manager (openbox), stopped with the object.
class XvfbSession {
public:
    XvfbSession() = default;
    ~XvfbSession();
    XvfbSession(const XvfbSession &) = delete;
    XvfbSession &operator=(const XvfbSession &) = delete;

    // The display's name (":N") once the window manager has announced itself, or an empty text
    // when either could not start.
    QString start();

private:
    QProcess m_server;
    QProcess m_windowManager;
};

}  // namespace TestSupport
