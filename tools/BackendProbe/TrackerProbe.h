#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// tracker events|report|segv|upload|facts: the analytics tracker and the crash reporter
// against the configured services (analytics_key, crash_key; LocalBackend by default).
QCoro::Task<void> probeTracker(const QString &subcommand);
