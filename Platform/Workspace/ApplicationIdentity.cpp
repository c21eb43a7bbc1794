#include "Platform/Workspace/ApplicationIdentity.h"

#include "Platform/Workspace/ApplicationAliases.h"

namespace Platform {

std::optional<QString> applicationIdentity(const ApplicationIdentityFacts &facts) {
    if (facts.declaredIdentifier && !facts.declaredIdentifier->isEmpty())
        return facts.declaredIdentifier;
    if (!facts.desktopFileId && !facts.windowClass && !facts.executable)
        return std::nullopt;
    return ApplicationAliases::shared()->identity(facts.desktopFileId, facts.windowClass, facts.executable);
}

}  // namespace Platform
