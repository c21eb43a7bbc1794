#include "OVCore/AdapterConfig.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

namespace {
// In coding order, so a key indexes its text.
constexpr std::array<const char *, 16> adapterKeyTexts{
    "TAVRIN_API_URL",
    "USER_ID_TOKEN",
    "PLATFORM_TYPE",
    "IS_PREMIUM_USER",
    "PLATFORM_VERSION",
    "GC_BATCH",
    "SS_BATCH",
    "GC_RESPONSE_POST_PROCESS",
    "TN_DIALECT",
    "VALID_START_SENTENCE_REGEX",
    "VALID_END_SENTENCE_REGEX",
    "RECOMMENDATION_ENABLED",
    "RECOMMENDATION_PRIORITIES",
    "RECOMMENDATION_SENTENCES_PER_BATCH",
    "RECOMMENDATION_PRE_VALIDATE_CHECK",
    "RECOMMENDATION_SUPPORTED_LANGUAGE",
};

using AdapterKey = AdapterConfig::CodingKey;

const char *text(AdapterKey key) { return adapterKeyTexts[std::size_t(key)]; }
QString name(AdapterKey key) { return QString::fromLatin1(text(key)); }
}  // namespace

QString AdapterConfig::stringValue(CodingKey key) { return name(key); }

std::optional<AdapterConfig::CodingKey> AdapterConfig::codingKey(QStringView text) {
    return keyForText<CodingKey>(adapterKeyTexts, text);
}

AdapterConfig::AdapterConfig(QUrl tavrinAPIURL, QString userIDToken, bool isPremiumUser, QString tnDialect,
                             TNBase::PlatformType platformType)
    : tavrinAPIURL(std::move(tavrinAPIURL)),
      userIDToken(std::move(userIDToken)),
      isPremiumUser(isPremiumUser),
      platformType(platformType),
      tnDialect(std::move(tnDialect)) {}

void to_json(nlohmann::json &json, const AdapterConfig &config) {
    json = {
        {text(AdapterKey::tavrinAPIURL), encoded(config.tavrinAPIURL)},
        {text(AdapterKey::userIDToken), encoded(config.userIDToken)},
        {text(AdapterKey::platformType), config.platformType},
        {text(AdapterKey::isPremiumUser), config.isPremiumUser},
        {text(AdapterKey::platformVersion), encoded(config.platformVersion)},
        {text(AdapterKey::gcBatch), encoded(config.gcBatch)},
        {text(AdapterKey::ssBatch), encoded(config.ssBatch)},
        {text(AdapterKey::cgResponsePostProcess), encoded(config.cgResponsePostProcess)},
        {text(AdapterKey::tnDialect), encoded(config.tnDialect)},
        {text(AdapterKey::validStartSentenceRegex), encoded(config.validStartSentenceRegex)},
        {text(AdapterKey::validEndSentenceRegex), encoded(config.validEndSentenceRegex)},
        {text(AdapterKey::recommendationEnabled), config.recommendationEnabled},
        {text(AdapterKey::recommendationPriorities), encoded(config.recommendationPriorities)},
        {text(AdapterKey::recommendationSentencesPerBatch), config.recommendationSentencesPerBatch},
        {text(AdapterKey::recommendationPreValidateCheck), config.recommendationPreValidateCheck},
        {text(AdapterKey::recommendationSupportedLanguage), encoded(config.recommendationSupportedLanguage)},
    };
}

void decode(const JsonReader &reader, AdapterConfig &config) {
    reader.object();
    config = AdapterConfig();
    config.tavrinAPIURL = member<QUrl>(reader, name(AdapterKey::tavrinAPIURL));
    config.userIDToken = member<QString>(reader, name(AdapterKey::userIDToken));
    config.platformType = member<TNBase::PlatformType>(reader, name(AdapterKey::platformType));
    config.isPremiumUser = member<bool>(reader, name(AdapterKey::isPremiumUser));
    config.platformVersion = member<QString>(reader, name(AdapterKey::platformVersion));
    config.gcBatch = member<QString>(reader, name(AdapterKey::gcBatch));
    config.ssBatch = member<QString>(reader, name(AdapterKey::ssBatch));
    config.cgResponsePostProcess = member<QString>(reader, name(AdapterKey::cgResponsePostProcess));
    config.tnDialect = member<QString>(reader, name(AdapterKey::tnDialect));
}

}  // namespace OVCore
