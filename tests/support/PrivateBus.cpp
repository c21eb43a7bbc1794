#include "support/PrivateBus.h"

#include "support/TimeBudget.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace TestSupport {

QString startPrivateBus(QProcess &daemon) {
    // The bus prints its address once it listens.
    daemon.setStandardErrorFile(QProcess::nullDevice());
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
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
