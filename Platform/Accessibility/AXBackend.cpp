#include "Platform/Accessibility/AXBackend.h"

#include "Platform/Accessibility/DesktopBackends.h"

#include <mutex>

namespace {
std::mutex installedMutex;
std::shared_ptr<AXBackend> installed;
}  // namespace

std::shared_ptr<AXBackend> AXBackend::shared() {
    std::lock_guard lock(installedMutex);
    return installed ? installed : defaultDesktopBackends().accessibility;
}

void AXBackend::setShared(std::shared_ptr<AXBackend> backend) {
    std::lock_guard lock(installedMutex);
    installed = std::move(backend);
}
