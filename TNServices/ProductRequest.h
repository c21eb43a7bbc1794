#pragma once

#include "TNNetworking/Networking.h"
#include "TNNetworking/ProductHeaders.h"

namespace TNServices {

// The request of a product endpoint: a POST of path under the client's base URL with exactly
// the product headers and body written as JSON. Fails with the client's NetworkingError.
template <typename Body>
Platform::URLRequest productPost(TNNetworking::Networking &client, const QString &path, TNBase::PlatformType platform,
                                 const Body &body) {
    return client.makeRequest(path, TNNetworking::HTTPMethod::post, TNNetworking::productHeaders(platform), body);
}

}  // namespace TNServices
