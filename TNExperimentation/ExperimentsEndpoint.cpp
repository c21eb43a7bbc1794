#include "TNExperimentation/ExperimentsEndpoint.h"

#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "TNNetworking/JSONCoding.h"
#include "TNNetworking/JSONEncodingError.h"
#include "TNNetworking/Networking.h"

#include <QUrl>

namespace TNExperimentation {

using namespace Platform;
using TNNetworking::NetworkingError;

namespace {

// "abIDV2=<id>; tn_expt=<Base64 of {"sessionId":<id>}>"
QString sessionCookie(qint64 sessionId) {
    QByteArray json;
    try {
        json = TNNetworking::encodeJSON(nlohmann::json{{"sessionId", sessionId}});
    } catch (const TNNetworking::JSONEncodingError &) {
        throw NetworkingError(NetworkingError::Category::encodingFailed, {}, std::nullopt,
                              QStringLiteral("Failed to serialize session ID as JSON"));
    }
    return QStringLiteral("abIDV2=%1; tn_expt=%2").arg(sessionId).arg(QString::fromLatin1(json.toBase64()));
}

QString queryItem(const char *name, const QString &value) {
    // Every reserved character is escaped, so a "+" in an address is not read as a blank.
    return QLatin1String(name) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
}
}  // namespace

ExperimentsEndpoint::ExperimentsEndpoint(TNBase::PlatformType platform, std::optional<Authorization> authorization,
                                         std::optional<qint64> sessionId)
    : m_platform(platform), m_authorization(std::move(authorization)), m_sessionId(sessionId) {}

QCoro::Task<URLRequest> ExperimentsEndpoint::urlRequest(TNNetworking::Networking &client) const {
    HTTPHeaderFields headers;
    if (m_sessionId)
        headers[QStringLiteral("Cookie")] = sessionCookie(*m_sessionId);
    const QString platform = m_platform.rawValue();
    headers[QStringLiteral("platform-type")] = platform;
    headers[QStringLiteral("tn-product")] = QStringLiteral("PARAPHRASER");

    QStringList query{queryItem("platform", platform)};
    if (m_authorization) {
        switch (m_authorization->kind) {
        case Authorization::Kind::userId:
            query << queryItem("user_id", m_authorization->value);
            break;
        case Authorization::Kind::idToken:
            headers[QStringLiteral("useridtoken")] = m_authorization->value;
            break;
        case Authorization::Kind::deviceId:
            query << queryItem("device_id", m_authorization->value);
            break;
        case Authorization::Kind::email:
            query << queryItem("email", m_authorization->value);
            break;
        }
    }

    URLRequest request = client.makeRequest(QStringLiteral("worker/abtest-experiments-info"),
                                            TNNetworking::HTTPMethod::get, headers, std::nullopt);
    if (request.url.isEmpty())
        throw NetworkingError(NetworkingError::Category::invalidInput, {}, std::nullopt,
                              QStringLiteral("Failed to get URL from base request"));
    if (!request.url.isValid())
        throw NetworkingError(NetworkingError::Category::invalidInput, {}, std::nullopt,
                              QStringLiteral("Failed to parse the request URL"));
    request.url.setQuery(query.join(u'&'), QUrl::StrictMode);
    co_return request;
}

QString rawValue(ExperimentsEndpoint::ServiceURL serviceURL) {
    // Read once: the configuration does not change while the program runs.
    static const QString production =
        ServiceAddress::service(*Configuration::shared(), QStringLiteral("web_url"), QStringLiteral("/")).toString();
    static const QString debug =
        ServiceAddress::service(*Configuration::shared(), QStringLiteral("web_qa_url"), QStringLiteral("/")).toString();
    return serviceURL == ExperimentsEndpoint::ServiceURL::production ? production : debug;
}

std::optional<ExperimentsEndpoint::ServiceURL> serviceURLFromRawValue(const QString &text) {
    for (const auto serviceURL :
         {ExperimentsEndpoint::ServiceURL::production, ExperimentsEndpoint::ServiceURL::debug}) {
        if (rawValue(serviceURL) == text)
            return serviceURL;
    }
    return std::nullopt;
}

void from_json(const nlohmann::json &json, ExperimentsEndpoint::Response &response) {
    const JsonReader root(json);
    response.abExperimentsInfo = readExperiments(root.object()[QStringLiteral("abExperimentsInfo")]);
}

void to_json(nlohmann::ordered_json &json, const ExperimentsEndpoint::Response &response) {
    json = nlohmann::ordered_json{{"abExperimentsInfo", response.abExperimentsInfo}};
}

}  // namespace TNExperimentation
