#include "support/WestonSession.h"

#include "support/ChildProcess.h"
#include "support/TimeBudget.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace TestSupport {

WestonSession::~WestonSession() {
    stopProcess(m_compositor);
    stopProcess(m_outerDisplay);
}

QString WestonSession::start() {
    if (!m_runtime.isValid() ||
        !QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return QStringLiteral("no runtime folder for weston");
    // -displayfd picks a free display number and writes it to standard output.
    m_outerDisplay.setStandardErrorFile(QProcess::nullDevice());
    m_outerDisplay.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
         QStringLiteral("1400x1100x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    waitFor([&] {
        number += m_outerDisplay.readAllStandardOutput();
        return number.contains('\n') || m_outerDisplay.state() == QProcess::NotRunning;
    });
    if (!number.contains('\n'))
        return QStringLiteral("Xvfb did not start");
    const QString log = m_runtime.filePath(QStringLiteral("weston.log"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(number.trimmed()));
    for (const char *name : {"WAYLAND_DISPLAY", "WAYLAND_SOCKET"})
        environment.remove(QString::fromLatin1(name));
    m_compositor.setProcessEnvironment(environment);
    m_compositor.setStandardOutputFile(QProcess::nullDevice());
    m_compositor.setStandardErrorFile(QProcess::nullDevice());
    // No screen lock while a slow machine runs the test.
    m_compositor.start(
        QStringLiteral("weston"),
        {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"), QStringLiteral("--xwayland"),
         QStringLiteral("--socket=") + waylandDisplay(), QStringLiteral("--width=1280"),
         QStringLiteral("--height=1024"), QStringLiteral("--idle-time=0"), QStringLiteral("--log=") + log});
    if (!m_compositor.waitForStarted(timeBudget(5000)))
        return QStringLiteral("weston did not start");
    // weston names XWayland's display in its log once it listens for X clients.
    static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
    const bool ready = waitFor(
        [&] {
            QFile file(log);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QRegularExpressionMatch match = listening.match(QString::fromUtf8(file.readAll()));
            if (match.hasMatch())
                m_displayName = match.captured(1);
            return (match.hasMatch() && QFileInfo::exists(m_runtime.filePath(waylandDisplay()))) ||
                   m_compositor.state() == QProcess::NotRunning;
        },
        30000);
    if (!ready || m_displayName.isEmpty())
        return QStringLiteral("weston did not offer an XWayland display");
    return {};
}

}  // namespace TestSupport
