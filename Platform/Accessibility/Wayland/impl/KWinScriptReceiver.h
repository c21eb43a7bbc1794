#pragma once

#include "Platform/Accessibility/Wayland/KWinWindowReport.h"

#include <QDBusContext>
#include <QObject>
#include <QString>

namespace Platform {

// What our KWin script calls on the session bus. Only KWin's own connection is heard: a call
// from any other is refused (AccessDenied), and a value out of range is refused (InvalidArgs),
// each with one log line until KWin comes again. Main thread.
class KWinScriptReceiver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.orthova.KWinWindows")
public:
    using QObject::QObject;

    // The unique name of the connection that owns KWin's name now; empty while none does.
    void trustCaller(const QString &uniqueName);

public Q_SLOTS:
    Q_SCRIPTABLE void Window(const QString &json);
    Q_SCRIPTABLE void Closed(const QString &id);
    Q_SCRIPTABLE void Activated(const QString &id);

Q_SIGNALS:
    void reported(const Platform::KWinWindowReport &report);
    void closed(const QString &id);
    // The id of the active window, or empty when none is.
    void activated(const QString &id);
    // A report KWin sent was refused; the window it named, if the id was readable.
    void refusedReport(const QString &id);

private:
    bool fromKWin();
    void refuseValue(const QString &why);

    QString m_trusted;
    bool m_callerRefusalLogged = false;
    bool m_valueRefusalLogged = false;
};

}  // namespace Platform
