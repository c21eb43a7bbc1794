#include "TNNetworking/GenAIQuotaCheckEndpoint.h"

#include "Platform/Json/JsonReader.h"
#include "TNNetworking/ProductHeaders.h"

#include <climits>

using namespace Platform;

namespace TNNetworking {

namespace {

using Payload = GenAIQuotaCheckEndpoint::ResponseData::DataPayload;

int int32(const JsonReader &reader) { return int(reader.integer(INT_MIN, INT_MAX)); }

Payload payload(const JsonReader &reader) {
    reader.object();
    const JsonReader remaining = reader[QStringLiteral("remaining")].object();
    return Payload{{int32(remaining[QStringLiteral("daily")])}};
}

}  // namespace

GenAIQuotaCheckEndpoint::GenAIQuotaCheckEndpoint(QString userIDToken, TNBase::PlatformType platform)
    : m_path(QStringLiteral("api/quota/ai-command")), m_userIDToken(std::move(userIDToken)), m_platform(platform) {}

QCoro::Task<URLRequest> GenAIQuotaCheckEndpoint::urlRequest(Networking &client) const {
    HTTPHeaderFields headers = productHeaders(m_platform);
    headers[QStringLiteral("Content-Type")] = QStringLiteral("application/json");
    headers[QStringLiteral("useridtoken")] = m_userIDToken;
    co_return client.makeRequest(m_path, HTTPMethod::get, headers, std::nullopt);
}

void from_json(const nlohmann::json &json, GenAIQuotaCheckEndpoint::ResponseData &response) {
    const JsonReader reader = JsonReader(json).object();
    response.status = int32(reader[QStringLiteral("status")]);
    response.data = payload(reader[QStringLiteral("data")]);
}

void from_json(const nlohmann::json &json, Payload &value) { value = payload(JsonReader(json)); }

void to_json(nlohmann::json &json, const Payload &value) { json = {{"remaining", value.remaining}}; }

void to_json(nlohmann::json &json, const Payload::Remaining &remaining) { json = {{"daily", remaining.daily}}; }

}  // namespace TNNetworking
