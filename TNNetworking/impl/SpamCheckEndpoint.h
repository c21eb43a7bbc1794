#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/EmptyResponse.h"
#include "TNNetworking/Networking.h"

namespace TNNetworking {

// Asks the API whether the caller is held for spam, after a 408 answer. Never cached.
struct SpamCheckEndpoint {
    using Response = EmptyResponse;

    TNBase::PlatformType calling = TNBase::PlatformType::desktop;

    TNBase::PlatformType platform() const { return calling; }
    // A GET of "api/auth/spam-check" with the platform headers.
    QCoro::Task<Platform::URLRequest> urlRequest(Networking &client) const;
};

}  // namespace TNNetworking
