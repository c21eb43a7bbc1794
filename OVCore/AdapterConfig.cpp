#include "OVCore/AdapterConfig.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

namespace {
// In coding order, so a key indexes its text.
constexpr std::array<const char *, 16> keyTexts{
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

using Key = AdapterConfig::CodingKey;

const char *text(Key key) { return keyTexts[std::size_t(key)]; }
QString name(Key key) { return QString::fromLatin1(text(key)); }
}  // namespace

QString AdapterConfig::stringValue(CodingKey key) { return name(key); }

std::optional<AdapterConfig::CodingKey> AdapterConfig::codingKey(QStringView text) {
    return keyForText<CodingKey>(keyTexts, text);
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
        {text(Key::tavrinAPIURL), encoded(config.tavrinAPIURL)},
        {text(Key::userIDToken), encoded(config.userIDToken)},
        {text(Key::platformType), config.platformType},
        {text(Key::isPremiumUser), config.isPremiumUser},
        {text(Key::platformVersion), encoded(config.platformVersion)},
        {text(Key::gcBatch), encoded(config.gcBatch)},
        {text(Key::ssBatch), encoded(config.ssBatch)},
        {text(Key::cgResponsePostProcess), encoded(config.cgResponsePostProcess)},
        {text(Key::tnDialect), encoded(config.tnDialect)},
        {text(Key::validStartSentenceRegex), encoded(config.validStartSentenceRegex)},
        {text(Key::validEndSentenceRegex), encoded(config.validEndSentenceRegex)},
        {text(Key::recommendationEnabled), config.recommendationEnabled},
        {text(Key::recommendationPriorities), encoded(config.recommendationPriorities)},
        {text(Key::recommendationSentencesPerBatch), config.recommendationSentencesPerBatch},
        {text(Key::recommendationPreValidateCheck), config.recommendationPreValidateCheck},
        {text(Key::recommendationSupportedLanguage), encoded(config.recommendationSupportedLanguage)},
    };
}

void decode(const JsonReader &reader, AdapterConfig &config) {
    reader.object();
    config = AdapterConfig();
    config.tavrinAPIURL = member<QUrl>(reader, name(Key::tavrinAPIURL));
    config.userIDToken = member<QString>(reader, name(Key::userIDToken));
    config.platformType = member<TNBase::PlatformType>(reader, name(Key::platformType));
    config.isPremiumUser = member<bool>(reader, name(Key::isPremiumUser));
    config.platformVersion = member<QString>(reader, name(Key::platformVersion));
    config.gcBatch = member<QString>(reader, name(Key::gcBatch));
    config.ssBatch = member<QString>(reader, name(Key::ssBatch));
    config.cgResponsePostProcess = member<QString>(reader, name(Key::cgResponsePostProcess));
    config.tnDialect = member<QString>(reader, name(Key::tnDialect));
}

}  // namespace OVCore
