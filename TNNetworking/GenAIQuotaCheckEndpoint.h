#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/Networking.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace TNNetworking {

// Asks how many AI commands the signed-in user has left today. Never cached.
class GenAIQuotaCheckEndpoint {
public:
    struct ResponseData {
        struct DataPayload {
            struct Remaining {
                // AI commands still allowed today.
                int daily = 0;
            };
            Remaining remaining;
        };
        int status = 0;
        DataPayload data;
    };
    using Response = ResponseData;

    GenAIQuotaCheckEndpoint(QString userIDToken, TNBase::PlatformType platform);

    const QString &path() const { return m_path; }
    const QString &userIDToken() const { return m_userIDToken; }
    TNBase::PlatformType platform() const { return m_platform; }
    // A GET of path with the JSON content type, the identity token and the product headers.
    QCoro::Task<Platform::URLRequest> urlRequest(Networking &client) const;

private:
    QString m_path;
    QString m_userIDToken;
    TNBase::PlatformType m_platform;
};

// Every member is required and of its kind; other members are ignored. The two inner records
// are also written with the same keys.
void from_json(const nlohmann::json &json, GenAIQuotaCheckEndpoint::ResponseData &response);
void from_json(const nlohmann::json &json, GenAIQuotaCheckEndpoint::ResponseData::DataPayload &payload);
void to_json(nlohmann::json &json, const GenAIQuotaCheckEndpoint::ResponseData::DataPayload &payload);
void to_json(nlohmann::json &json, const GenAIQuotaCheckEndpoint::ResponseData::DataPayload::Remaining &remaining);

}  // namespace TNNetworking
