#include "Platform/Processes/DetachedProcess.h"

#include <QProcess>
#include <QThread>

#include <cerrno>
#include <csignal>

namespace Platform {

Result<qint64> startDetachedProcess(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return Failure(QStringLiteral("Could not start %1: %2").arg(program, process.errorString()));
    return pid;
}

bool hasProcessEnded(qint64 pid) {
    if (pid <= 0)
        return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

bool waitForProcessEnd(qint64 pid, std::chrono::milliseconds limit) {
    constexpr std::chrono::milliseconds step(50);
    for (std::chrono::milliseconds waited(0); waited < limit; waited += step) {
        if (hasProcessEnded(pid))
            return true;
        // Before the event loop and the task clock exist: a plain thread sleep.
        QThread::msleep(step.count());
    }
    return hasProcessEnded(pid);
}

}  // namespace Platform
