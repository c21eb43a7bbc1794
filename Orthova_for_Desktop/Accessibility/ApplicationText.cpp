#include "Orthova_for_Desktop/Accessibility/ApplicationText.h"

#include "Platform/Accessibility/AXBackend.h"

namespace Orthova {

bool showsItsText(const Platform::RunningApplication &app) {
    const pid_t pid = app.processIdentifier();
    if (pid <= 0)
        return true;
    const std::shared_ptr<Platform::AXBackend> backend = Platform::AXBackend::shared();
    return backend->copyAttributeValue(backend->createApplication(pid), QStringLiteral("AXRole")).error !=
           Platform::AXError::noValue;
}

}  // namespace Orthova
