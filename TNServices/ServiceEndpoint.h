#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/CacheTimeToLive.h"
#include "TNNetworking/Networking.h"
#include "TNNetworking/ProductHeaders.h"

#include <QString>

#include <optional>
#include <utility>

namespace TNServices {

// What every service endpoint holds besides its parameters: its fixed path under the
// client's base URL and the calling platform.
class ServiceEndpoint {
public:
    const QString &path() const { return m_path; }
    TNBase::PlatformType platform() const { return m_platform; }

protected:
    ServiceEndpoint(QString path, TNBase::PlatformType platform) : m_path(std::move(path)), m_platform(platform) {}

private:
    QString m_path;
    TNBase::PlatformType m_platform;
};

// An endpoint whose answers the client may cache, for the lifetime it sets (zero: never).
class CacheableServiceEndpoint : public ServiceEndpoint {
public:
    std::optional<TNNetworking::CacheTimeToLive> cacheTTL() const { return m_cacheTTL; }
    void setCacheTTL(std::optional<TNNetworking::CacheTimeToLive> lifetime) { m_cacheTTL = lifetime; }

protected:
    CacheableServiceEndpoint(QString path, TNBase::PlatformType platform, TNNetworking::CacheTimeToLive lifetime)
        : ServiceEndpoint(std::move(path), platform), m_cacheTTL(lifetime) {}

private:
    std::optional<TNNetworking::CacheTimeToLive> m_cacheTTL;
};

// A product endpoint: the types of Messages (its RequestParameters, its Response and their
// parts) and the parameters it was made with, sent as a POST of path under the client's base
// URL with exactly the product headers and the parameters written as JSON. Base is
// ServiceEndpoint, or CacheableServiceEndpoint for one whose answers may be cached.
template <typename Messages, typename Base = ServiceEndpoint>
class ProductEndpoint : public Base, public Messages {
public:
    using RequestParameters = typename Messages::RequestParameters;

    const RequestParameters &parameters() const { return m_parameters; }
    // Fails with the client's NetworkingError.
    QCoro::Task<Platform::URLRequest> urlRequest(TNNetworking::Networking &client) const {
        co_return client.makeRequest(this->path(), TNNetworking::HTTPMethod::post,
                                     TNNetworking::productHeaders(this->platform()), m_parameters);
    }

protected:
    // lifetime: the cache lifetime a CacheableServiceEndpoint takes.
    template <typename... Lifetime>
    ProductEndpoint(RequestParameters parameters, QString path, TNBase::PlatformType platform, Lifetime... lifetime)
        : Base(std::move(path), platform, lifetime...), m_parameters(std::move(parameters)) {}

private:
    RequestParameters m_parameters;
};

}  // namespace TNServices
