#pragma once

#include <QString>

#include <sys/types.h>

#include <atomic>
#include <optional>

namespace Platform {

// The facts of one running process, kept up to date by the workspace source that watches it.
// Only workspace sources include this; everyone else reads through RunningApplication.
struct RunningApplicationState {
    RunningApplicationState(pid_t pid, std::optional<QString> bundleIdentifier, std::optional<QString> localizedName,
                            bool finishedLaunching, bool hidden)
        : pid(pid),
          bundleIdentifier(std::move(bundleIdentifier)),
          localizedName(std::move(localizedName)),
          finishedLaunching(finishedLaunching),
          hidden(hidden) {}

    const pid_t pid;
    const std::optional<QString> bundleIdentifier;
    const std::optional<QString> localizedName;
    std::atomic<bool> finishedLaunching;
    std::atomic<bool> hidden;
};

}  // namespace Platform
