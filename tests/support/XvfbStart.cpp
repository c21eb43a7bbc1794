#include "support/XvfbStart.h"

#include "support/TimeBudget.h"

#include <QDeadlineTimer>

#include <unistd.h>

namespace TestSupport {

namespace {
constexpr int firstDisplay = 100;
constexpr int displaysTried = 1000;
}  // namespace

QString startXvfbAboveCompositorDisplays(QProcess &server, const QStringList &arguments) {
    // Parallel tests start at different numbers, so that they seldom race for the same one.
    const int offset = int(::getpid() % displaysTried);
    const QDeadlineTimer deadline(timeBudget(30000));
    for (int tried = 0; tried < displaysTried && !deadline.hasExpired(); ++tried) {
        const QString display = u':' + QString::number(firstDisplay + (offset + tried) % displaysTried);
        // With a number given, -displayfd writes it once the server listens; a taken number
        // ends the server at once.
        server.start(QStringLiteral("Xvfb"),
                     QStringList{display, QStringLiteral("-displayfd"), QStringLiteral("1")} + arguments);
        if (!server.waitForStarted(timeBudget(5000)))
            return {};
        QByteArray number;
        while (!number.contains('\n') && server.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            server.waitForReadyRead(100);
            number += server.readAllStandardOutput();
        }
        if (number.contains('\n'))
            return u':' + QString::fromLatin1(number.trimmed());
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished();
        }
    }
    return {};
}

}  // namespace TestSupport
