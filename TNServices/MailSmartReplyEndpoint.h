#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/CacheTimeToLive.h"

#include <QString>

#include <optional>

namespace TNServices {

// What the three mail smart-reply endpoints share: a fixed path, the calling platform and a
// lifetime of zero, so their answers are never cached.
class MailSmartReplyEndpoint {
public:
    const QString &path() const { return m_path; }
    TNBase::PlatformType platform() const { return m_platform; }
    std::optional<TNNetworking::CacheTimeToLive> cacheTTL() const { return m_cacheTTL; }
    void setCacheTTL(std::optional<TNNetworking::CacheTimeToLive> lifetime) { m_cacheTTL = lifetime; }

protected:
    MailSmartReplyEndpoint(QString path, TNBase::PlatformType platform)
        : m_path(std::move(path)), m_platform(platform) {}

private:
    std::optional<TNNetworking::CacheTimeToLive> m_cacheTTL = TNNetworking::CacheTimeToLive::zero;
    QString m_path;
    TNBase::PlatformType m_platform;
};

}  // namespace TNServices
