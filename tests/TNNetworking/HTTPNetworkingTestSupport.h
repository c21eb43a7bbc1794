#pragma once

#include "TNNetworking/Networking.h"

#include "Platform/Json/Json.h"

// An endpoint whose every part a test chooses; its answer is any JSON document.
struct ScriptedEndpoint {
    using Response = nlohmann::json;

    QString path = QStringLiteral("api/test");
    TNNetworking::HTTPMethod method = TNNetworking::HTTPMethod::get;
    Platform::HTTPHeaderFields headers;
    std::optional<nlohmann::json> body;

    TNBase::PlatformType platform() const { return TNBase::PlatformType::desktop; }
    QCoro::Task<Platform::URLRequest> urlRequest(TNNetworking::Networking &client) const {
        co_return client.makeRequest(path, method, headers, body);
    }
};

// The same endpoint, cacheable with the lifetime the test gives.
struct CachedScriptedEndpoint : ScriptedEndpoint {
    std::optional<TNNetworking::CacheTimeToLive> lifetime;

    std::optional<TNNetworking::CacheTimeToLive> cacheTTL() const { return lifetime; }
};
