#pragma once

#include "Platform/Json/Json.h"
#include "Platform/Network/HTTPHeaderFields.h"
#include "Platform/Network/URLRequest.h"
#include "Platform/Tasks/Cancellation.h"
#include "TNBase/PlatformType.h"
#include "TNNetworking/CacheTimeToLive.h"
#include "TNNetworking/Endpoint.h"
#include "TNNetworking/HTTPMethod.h"
#include "TNNetworking/JSONCoding.h"
#include "TNNetworking/NetworkingError.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <utility>

namespace TNNetworking {

// One endpoint's call as a client sends it, with the endpoint's type erased. A client
// builds the request again for every retry.
struct EndpointCall {
    TNBase::PlatformType platform = TNBase::PlatformType::desktop;
    // Whether the endpoint is a CacheableEndpoint, and the lifetime it gives (none: the
    // client's default).
    bool isCacheable = false;
    std::optional<CacheTimeToLive> cacheTTL;
    std::function<QCoro::Task<Platform::URLRequest>(Networking &client)> makeURLRequest;
    // Decodes an answer's body for the caller; throws when it does not decode.
    std::function<void(const QByteArray &body)> decodeResponse;
};

// The call of endpoint; an accepted answer is decoded into response.
template <Endpoint E>
EndpointCall makeEndpointCall(E endpoint, std::optional<typename E::Response> &response) {
    EndpointCall call;
    call.platform = endpoint.platform();
    if constexpr (CacheableEndpoint<E>) {
        call.isCacheable = true;
        call.cacheTTL = endpoint.cacheTTL();
    }
    call.makeURLRequest = [endpoint = std::move(endpoint)](Networking &client) { return endpoint.urlRequest(client); };
    call.decodeResponse = [&response](const QByteArray &body) { response = decodeJSON<typename E::Response>(body); };
    return call;
}

// What an HTTP client of the back ends offers. Every operation fails with NetworkingError only.
class Networking {
public:
    virtual ~Networking() = default;

    // Sends the endpoint's call; the decoded answer and the response's header fields. The
    // flag is accepted for callers that pass one; the client does not act on it.
    template <Endpoint E>
    QCoro::Task<std::pair<typename E::Response, Platform::HTTPHeaderFields>> perform(
        E endpoint, bool flag = false, Platform::CancellationToken token = {}) {
        std::optional<typename E::Response> response;
        Platform::HTTPHeaderFields headers =
            co_await send(makeEndpointCall(std::move(endpoint), response), flag, token);
        if (!response)
            throw NetworkingError(NetworkingError::Category::unknownError, {}, std::nullopt,
                                  QStringLiteral("The client returned without a decoded answer"));
        co_return std::pair{std::move(*response), std::move(headers)};
    }

    // The request for a path under the client's base URL; a body is written as JSON.
    virtual Platform::URLRequest makeRequest(const QString &path, HTTPMethod method,
                                             const std::optional<Platform::HTTPHeaderFields> &headers,
                                             const std::optional<nlohmann::json> &body) = 0;

    // The same with a body of any type that converts to JSON; a conversion failure is an
    // encodingFailed error.
    // clang-format off
    template <typename Body>
        requires(!std::same_as<Body, nlohmann::json> && !std::same_as<Body, std::optional<nlohmann::json>> &&
                 !std::same_as<Body, std::nullopt_t>)
    Platform::URLRequest makeRequest(const QString &path, HTTPMethod method,
                                     const std::optional<Platform::HTTPHeaderFields> &headers, const Body &body) {
        // clang-format on
        std::optional<nlohmann::json> json;
        try {
            json = nlohmann::json(body);
        } catch (...) {
            throw encodingFailure(std::current_exception());
        }
        return makeRequest(path, method, headers, json);
    }

    // Sends a call and returns the response's header fields once call.decodeResponse has
    // accepted the answer.
    virtual QCoro::Task<Platform::HTTPHeaderFields> send(EndpointCall call, bool flag,
                                                         Platform::CancellationToken token) = 0;

protected:
    // The error for a body that cannot be encoded.
    static NetworkingError encodingFailure(std::exception_ptr error);
};

}  // namespace TNNetworking
