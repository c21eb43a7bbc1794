#include "TNServices/LanguageDetectionEndpoint.h"

#include "TNServices/impl/ServiceCoding.h"
#include "TNServices/impl/ServiceLifetime.h"

using namespace Platform;

namespace TNServices {

using DetectionPayload = LanguageDetectionEndpoint::ResponseData::DataPayload;

namespace {

DetectionPayload payload(const JsonReader &reader) {
    return DetectionPayload{requiredMember<QString>(reader.object(), QStringLiteral("language"))};
}

}  // namespace

LanguageDetectionEndpoint::LanguageDetectionEndpoint(RequestParameters parameters, TNBase::PlatformType platform)
    : ProductEndpoint(std::move(parameters), QStringLiteral("api/utils/detect-language"), platform, threeDays) {}

void to_json(nlohmann::json &json, const LanguageDetectionEndpoint::RequestParameters &parameters) {
    json = nlohmann::json::object();
    put(json, "text", parameters.text);
}

void from_json(const nlohmann::json &json, LanguageDetectionEndpoint::ResponseData &response) {
    const JsonReader object = JsonReader(json).object();
    response.status = requiredMember<int>(object, QStringLiteral("status"));
    response.data = payload(object[QStringLiteral("data")]);
}

void from_json(const nlohmann::json &json, DetectionPayload &value) { value = payload(JsonReader(json)); }

void to_json(nlohmann::json &json, const DetectionPayload &value) {
    json = nlohmann::json::object();
    put(json, "language", value.language);
}

}  // namespace TNServices
