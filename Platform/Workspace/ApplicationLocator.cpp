#include "Platform/Workspace/ApplicationLocator.h"

#include "Platform/Workspace/DesktopEntries.h"

namespace Platform {

std::shared_ptr<ApplicationLocator> ApplicationLocator::makeStandIn() {
    return std::make_shared<DesktopEntries>(ApplicationAliases::shared());
}

}  // namespace Platform
