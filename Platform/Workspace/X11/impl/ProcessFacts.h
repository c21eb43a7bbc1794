#pragma once

#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace Platform {

// What /proc tells of a process.
struct ProcessFacts {
    // Clock ticks after boot at which it started (field 22 of /proc/<pid>/stat): with the pid,
    // it tells one process from a later one under the same number.
    uint64_t startTime = 0;
    // Seconds it has run.
    double age = 0;
    // The file name of /proc/<pid>/exe.
    std::optional<QString> executable;
    // GIO_LAUNCHED_DESKTOP_FILE from its environment, read only for our own user's processes.
    std::optional<QString> launchedDesktopFile;
};

// Nothing when the process is gone.
std::optional<ProcessFacts> readProcessFacts(pid_t pid);
// Only ProcessFacts::startTime: one small read, enough to tell a known process from a later one.
std::optional<uint64_t> readStartTime(pid_t pid);

}  // namespace Platform
