#pragma once

#include "TNNetworking/Networking.h"

#include "Platform/Json/Json.h"

// An endpoint whose every part a test chooses; its answer is any JSON document.
struct ScriptedEndpoint {
    using Response = nlohmann::json;

    QString path = QStringLiteral("api/test");
    HTTPMethod method = HTTPMethod::get;
    HTTPHeaderFields headers;
    std::optional<nlohmann::json> body;

    PlatformType platform() const { return PlatformType::desktop; }
    QCoro::Task<URLRequest> urlRequest(Networking &client) const {
        co_return client.makeRequest(path, method, headers, body);
    }
};

// The same endpoint, cacheable with the lifetime the test gives.
struct CachedScriptedEndpoint : ScriptedEndpoint {
    std::optional<CacheTimeToLive> lifetime;

    std::optional<CacheTimeToLive> cacheTTL() const { return lifetime; }
};
