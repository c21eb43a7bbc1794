#include "Platform/Workspace/ApplicationIdentity.h"

std::optional<QString> applicationIdentity(const ApplicationIdentityFacts &facts) {
    if (facts.declaredIdentifier && !facts.declaredIdentifier->isEmpty())
        return facts.declaredIdentifier;
    return std::nullopt;
}
