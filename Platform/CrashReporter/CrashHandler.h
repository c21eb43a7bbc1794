#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace Platform {

// Where the crash handler leaves reports: $XDG_DATA_HOME/Orthova/PendingCrashReports.
QString defaultPendingCrashFolder();

// Installs handlers for SIGSEGV, SIGABRT, SIGBUS, SIGILL and SIGFPE (on an alternate stack)
// that write a report (signal, time, backtrace) to a new file in folder (made 0700 now) and
// then re-raise the signal with its default action. Later calls change the folder.
void installCrashHandler(const QString &folder);

// One report the handler wrote.
struct PendingCrashReport {
    QString path;
    int signal = 0;
    long long time = 0;  // seconds since 1970
    std::vector<QString> backtrace;
};

// The reports in folder, oldest first; files that are not reports are skipped.
std::vector<PendingCrashReport> pendingCrashReports(const QString &folder);

}  // namespace Platform
