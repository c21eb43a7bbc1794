#include "Orthova_for_Desktop/AXMonitoring/ApplicationText.h"

#include "Platform/Accessibility/AXBackend.h"

#include <unistd.h>

namespace Orthova {

bool showsItsText(const Platform::RunningApplication &app) {
    const pid_t pid = app.processIdentifier();
    // This program's own element answers no value without asking: its bridge would answer on
    // the thread that waits.
    if (pid <= 0 || pid == ::getpid())
        return true;
    const std::shared_ptr<Platform::AXBackend> backend = Platform::AXBackend::shared();
    return backend->copyAttributeValue(backend->createApplication(pid), QStringLiteral("AXRole")).error !=
           Platform::AXError::noValue;
}

}  // namespace Orthova
