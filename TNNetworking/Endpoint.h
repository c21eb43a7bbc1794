#pragma once

#include "Platform/Json/Json.h"
#include "Platform/Network/URLRequest.h"
#include "TNBase/PlatformType.h"
#include "TNNetworking/CacheTimeToLive.h"

#include <QCoro/QCoroTask>

#include <concepts>
#include <optional>

namespace TNNetworking {

class Networking;

// A value that describes one back-end call: its answer type (decodable from JSON), the
// calling platform and how to build its request with a given client. Building fails with
// NetworkingError only.
template <typename E>
concept Endpoint = std::copy_constructible<E> && requires(const E &endpoint, Networking &client) {
    typename E::Response;
    { endpoint.platform() } -> std::same_as<TNBase::PlatformType>;
    { endpoint.urlRequest(client) } -> std::same_as<QCoro::Task<Platform::URLRequest>>;
    {nlohmann::json().get<typename E::Response>()};
};

// An endpoint whose answers may be cached: its own lifetime, or none for the client's
// default. A lifetime of 0 seconds or less is never cached.
template <typename E>
concept CacheableEndpoint = requires(const E &endpoint) {
    { endpoint.cacheTTL() } -> std::same_as<std::optional<CacheTimeToLive>>;
};

}  // namespace TNNetworking
