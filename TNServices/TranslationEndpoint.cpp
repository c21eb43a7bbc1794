#include "TNServices/TranslationEndpoint.h"

#include "TNServices/impl/ServiceCoding.h"
#include "TNServices/impl/ServiceLifetime.h"

using namespace Platform;

namespace TNServices {

using TranslationPayload = TranslationEndpoint::ResponseData::TranslatedTextPayload;

void read(const JsonReader &reader, TranslationPayload &payload) {
    const JsonReader object = reader.object();
    payload.text = requiredMember<QString>(object, QStringLiteral("text"));
    payload.translation = requiredMember<QString>(object, QStringLiteral("translation"));
}

TranslationMessages::RequestParameters::RequestParameters(QString sourceLang, QString targetLang,
                                                          std::optional<QString> leftContext,
                                                          std::optional<QString> rightContext, QStringList sentences)
    : sourceLang(std::move(sourceLang)),
      targetLang(std::move(targetLang)),
      leftContext(leftContext.value_or(QString())),
      rightContext(rightContext.value_or(QString())),
      sentences(std::move(sentences)) {}

TranslationEndpoint::TranslationEndpoint(RequestParameters parameters, TNBase::PlatformType platform)
    : ProductEndpoint(std::move(parameters), QStringLiteral("api/utils/translate"), platform, threeDays) {}

void to_json(nlohmann::json &json, const TranslationEndpoint::RequestParameters &parameters) {
    json = nlohmann::json::object();
    put(json, "sourceLang", parameters.sourceLang);
    put(json, "targetLang", parameters.targetLang);
    put(json, "leftContext", parameters.leftContext);
    put(json, "rightContext", parameters.rightContext);
    put(json, "sentences", parameters.sentences);
}

void from_json(const nlohmann::json &json, TranslationEndpoint::ResponseData &response) {
    const JsonReader data = JsonReader(json).object()[QStringLiteral("data")].object();
    response.translatedPayload =
        requiredMember<std::vector<TranslationPayload>>(data, QStringLiteral("translatedSentences"));
    response.sourceLanguage = requiredMember<QString>(data, QStringLiteral("sourceLang"));
    response.targetLanguage = requiredMember<QString>(data, QStringLiteral("targetLang"));
}

void from_json(const nlohmann::json &json, TranslationPayload &payload) { read(JsonReader(json), payload); }

void to_json(nlohmann::json &json, const TranslationPayload &payload) {
    json = nlohmann::json::object();
    put(json, "text", payload.text);
    put(json, "translation", payload.translation);
}

}  // namespace TNServices
