#include "Platform/Processes/ProcessStart.h"

#include "Platform/Tasks/SignalWait.h"

#include <QProcess>

namespace Platform {

QCoro::Task<bool> processStarted(QProcess *process) {
    while (process->state() == QProcess::Starting)
        co_await nextSignal(process, &QProcess::stateChanged);
    co_return process->state() == QProcess::Running;
}

}  // namespace Platform
