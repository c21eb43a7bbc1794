#pragma once

#include <QCoro/QCoroTask>

class QProcess;

namespace Platform {

// Whether process, just started, runs: waits through the event loop until it has left Starting,
// where QProcess::waitForStarted would hold the thread. False also when it was never started.
QCoro::Task<bool> processStarted(QProcess *process);

}  // namespace Platform
