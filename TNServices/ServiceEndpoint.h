#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/CacheTimeToLive.h"

#include <QString>

#include <optional>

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

}  // namespace TNServices
