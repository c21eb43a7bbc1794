#pragma once

#include "TNExperimentation/ExperimentInfo.h"

#include "Platform/Network/URLRequest.h"
#include "TNBase/PlatformType.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace TNNetworking {
class Networking;
}  // namespace TNNetworking

namespace TNExperimentation {

// The experiments service's answer for this installation: a GET of
// "worker/abtest-experiments-info" with the platform, an optional identity and the session
// cookie. Never cached by the client.
class ExperimentsEndpoint {
public:
    using ExperimentInfo = TNExperimentation::ExperimentInfo;

    // The service's root addresses, from configuration.
    enum class ServiceURL {
        // "web_url", LocalBackend's root by default.
        production,
        // "web_qa_url", the quality-assurance host; LocalBackend's root by default.
        debug
    };

    // The one identity a request carries.
    struct Authorization {
        enum class Kind {
            userId,
            idToken,
            deviceId,
            email
        };
        Kind kind;
        QString value;

        static Authorization userId(QString value) { return {Kind::userId, std::move(value)}; }
        static Authorization idToken(QString value) { return {Kind::idToken, std::move(value)}; }
        static Authorization deviceId(QString value) { return {Kind::deviceId, std::move(value)}; }
        static Authorization email(QString value) { return {Kind::email, std::move(value)}; }
    };

    struct Response {
        Experiments abExperimentsInfo;
    };

    ExperimentsEndpoint(TNBase::PlatformType platform, std::optional<Authorization> authorization,
                        std::optional<qint64> sessionId);

    TNBase::PlatformType platform() const { return m_platform; }
    const std::optional<Authorization> &authorization() const { return m_authorization; }
    // The experiments session id, sent as a cookie.
    std::optional<qint64> sessionId() const { return m_sessionId; }

    // The request: "platform" and at most one of "user_id", "device_id", "email" as its
    // query; "platform-type", "tn-product", "useridtoken" for an id token, and the session's
    // "Cookie". Fails with NetworkingError.
    QCoro::Task<Platform::URLRequest> urlRequest(TNNetworking::Networking &client) const;

private:
    TNBase::PlatformType m_platform;
    std::optional<Authorization> m_authorization;
    std::optional<qint64> m_sessionId;
};

// The root address of a service URL: an absolute URL text.
QString rawValue(ExperimentsEndpoint::ServiceURL serviceURL);
// The case whose raw value is rawValue exactly; production first when both have one address.
std::optional<ExperimentsEndpoint::ServiceURL> serviceURLFromRawValue(const QString &rawValue);

// Requires the member "abExperimentsInfo" holding an object of entries; throws DecodingError.
void from_json(const nlohmann::json &json, ExperimentsEndpoint::Response &response);
void to_json(nlohmann::ordered_json &json, const ExperimentsEndpoint::Response &response);

}  // namespace TNExperimentation
