#pragma once

#include "Platform/Errors/Result.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace Platform {

// Starts program with exactly these arguments (no shell), its output sent nowhere; it outlives
// this process. Its process id.
Result<qint64> startDetachedProcess(const QString &program, const QStringList &arguments);

// Whether the process with that id is gone. An ended process that its parent has not reaped
// yet still counts: its lock files read as held until then.
bool hasProcessEnded(qint64 pid);
// Blocks until the process has ended, checking every 50 ms, at most limit; whether it ended.
// For the start of the program, before there is an event loop.
bool waitForProcessEnd(qint64 pid, std::chrono::milliseconds limit);

}  // namespace Platform
