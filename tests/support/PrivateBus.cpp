#include "support/PrivateBus.h"

#include "support/TimeBudget.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestSupport {

namespace {

// The desktop portal and its back ends, which a session of a test must not start by itself: a
// GTK 4 window asks them for its settings, and their KDE back end outlives the session. A test
// that wants them starts them.
bool startsThePortal(const QString &serviceFile) {
    return serviceFile.startsWith(u"org.freedesktop.portal.Desktop.") ||
           serviceFile.startsWith(u"org.freedesktop.impl.portal.desktop.");
}

// The session bus's rules, with the services of the standard folders but the portal's.
QString writeConfiguration(const QTemporaryDir &folder) {
    QDir services(folder.filePath(QStringLiteral("services")));
    if (!services.mkpath(QStringLiteral(".")))
        return {};
    QStringList dataFolders{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
    const QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    dataFolders += dataDirs.split(u':', Qt::SkipEmptyParts);
    for (const QString &data : dataFolders) {
        const QDir standard(data + QStringLiteral("/dbus-1/services"));
        for (const QString &name : standard.entryList({QStringLiteral("*.service")}, QDir::Files)) {
            // The first folder that has a service wins, as the bus's own search does.
            if (!startsThePortal(name) && !services.exists(name))
                QFile::link(standard.filePath(name), services.filePath(name));
        }
    }
    const QString path = folder.filePath(QStringLiteral("session.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QString configuration =
        QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><keep_umask/><listen>unix:tmpdir=/tmp</listen>"
            "<auth>EXTERNAL</auth><servicedir>%1</servicedir>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
            "<limit name=\"service_start_timeout\">120000</limit>"
            "<limit name=\"auth_timeout\">240000</limit></busconfig>\n")
            .arg(services.path().toHtmlEscaped());
    if (file.write(configuration.toUtf8()) <= 0)
        return {};
    return path;
}

// One configuration for the buses of this process, kept while it runs.
QString busConfiguration() {
    static const QTemporaryDir folder;
    static const QString path = folder.isValid() ? writeConfiguration(folder) : QString();
    return path;
}

}  // namespace

QString startPrivateBus(QProcess &daemon) {
    const QString configuration = busConfiguration();
    if (configuration.isEmpty())
        return {};
    // The bus prints its address once it listens.
    daemon.setStandardErrorFile(QProcess::nullDevice());
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + configuration, QStringLiteral("--nofork"),
                  QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    QByteArray address;
    const QDeadlineTimer deadline(timeBudget(10000));
    while (!address.contains('\n') && daemon.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        daemon.waitForReadyRead(200);
        address += daemon.readAllStandardOutput();
    }
    if (!address.contains('\n'))
        return {};
    return QString::fromLatin1(address.trimmed());
}

}  // namespace TestSupport
