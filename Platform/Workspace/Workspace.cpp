#include "Platform/Workspace/Workspace.h"

#include "Platform/Accessibility/DesktopBackends.h"

#include <mutex>

namespace {
std::mutex installedMutex;
std::shared_ptr<Workspace> installed;
}  // namespace

std::shared_ptr<Workspace> Workspace::shared() {
    std::lock_guard lock(installedMutex);
    return installed ? installed : defaultDesktopBackends().workspace;
}

void Workspace::setShared(std::shared_ptr<Workspace> workspace) {
    std::lock_guard lock(installedMutex);
    installed = std::move(workspace);
}
