#pragma once

#include "Platform/Workspace/RunningApplicationState.h"
#include "Platform/Workspace/Workspace.h"

#include <QString>

#include <memory>
#include <optional>

// A workspace whose frontmost application a test chooses.
class FrontmostWorkspace final : public Platform::Workspace {
public:
    std::optional<Platform::RunningApplication> frontmostApplication() const override { return frontmost; }
    void activate(const Platform::RunningApplication &) override {}
    std::vector<Platform::RunningApplication> runningApplications() override { return {}; }
    void terminate(const Platform::RunningApplication &) override {}
    bool openUrl(const QUrl &) override { return false; }
    std::optional<Platform::RunningApplication> frontmost;
};

// A running application of the process, known by the identifier.
inline Platform::RunningApplication runningApplication(pid_t pid, const QString &bundleID) {
    return Platform::RunningApplication(
        std::make_shared<Platform::RunningApplicationState>(pid, bundleID, bundleID, true, false));
}
