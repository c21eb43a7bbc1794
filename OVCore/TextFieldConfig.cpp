#include "OVCore/TextFieldConfig.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

namespace {
// In declaration order, so a key indexes its text.
constexpr std::array<const char *, 20> fieldKeyTexts{
    "instanceId",
    "user",
    "apiServerUrl",
    "isPremium",
    "preferredLanguages",
    "forcePreferredLanguages",
    "motherTongue",
    "languageVariants",
    "checkLevel",
    "disableRecommendations",
    "writingGoalId",
    "dictionary",
    "disabledRules",
    "ignoreCapitalizationErrorsAtLineStart",
    "ignoreCapitalizationErrors",
    "useParagraphLevelCaching",
    "userAgent",
    "version",
    "debug",
    "testGroups",
};

using FieldKey = TextFieldConfig::CodingKey;

const char *text(FieldKey key) { return fieldKeyTexts[std::size_t(key)]; }
QString name(FieldKey key) { return QString::fromLatin1(text(key)); }
}  // namespace

QString TextFieldConfig::stringValue(CodingKey key) { return name(key); }

std::optional<TextFieldConfig::CodingKey> TextFieldConfig::codingKey(QStringView text) {
    return keyForText<CodingKey>(fieldKeyTexts, text);
}

TextFieldConfig::TextFieldConfig(QString instanceId, std::optional<User> user, std::optional<QString> apiServerUrl,
                                 bool isPremium, QStringList preferredLanguages, bool forcePreferredLanguages,
                                 QString motherTongue, QMap<QString, QString> languageVariants, CheckLevel checkLevel,
                                 bool disableRecommendations, std::optional<QString> writingGoalId,
                                 QStringList dictionary, QStringList disabledRules,
                                 std::optional<bool> ignoreCapitalizationErrorsAtLineStart,
                                 std::optional<bool> ignoreCapitalizationErrors,
                                 std::optional<bool> useParagraphLevelCaching, std::optional<QString> userAgent,
                                 std::optional<QString> version, std::optional<bool> debug,
                                 std::optional<QMap<QString, bool>> testGroups)
    : instanceId(std::move(instanceId)),
      user(std::move(user)),
      apiServerUrl(std::move(apiServerUrl)),
      isPremium(isPremium),
      preferredLanguages(std::move(preferredLanguages)),
      forcePreferredLanguages(forcePreferredLanguages),
      motherTongue(std::move(motherTongue)),
      languageVariants(std::move(languageVariants)),
      checkLevel(checkLevel.rawValue()),
      disableRecommendations(disableRecommendations),
      writingGoalId(std::move(writingGoalId)),
      dictionary(std::move(dictionary)),
      disabledRules(std::move(disabledRules)),
      ignoreCapitalizationErrorsAtLineStart(ignoreCapitalizationErrorsAtLineStart),
      ignoreCapitalizationErrors(ignoreCapitalizationErrors),
      useParagraphLevelCaching(useParagraphLevelCaching),
      userAgent(std::move(userAgent)),
      version(std::move(version)),
      debug(debug),
      testGroups(std::move(testGroups)) {}

void to_json(nlohmann::json &json, const TextFieldConfig &config) {
    json = {
        {text(FieldKey::instanceId), encoded(config.instanceId)},
        {text(FieldKey::isPremium), config.isPremium},
        {text(FieldKey::preferredLanguages), encoded(config.preferredLanguages)},
        {text(FieldKey::motherTongue), encoded(config.motherTongue)},
        {text(FieldKey::languageVariants), encoded(config.languageVariants)},
        {text(FieldKey::checkLevel), encoded(config.checkLevel)},
        {text(FieldKey::disableRecommendations), config.disableRecommendations},
        {text(FieldKey::dictionary), encoded(config.dictionary)},
        {text(FieldKey::disabledRules), encoded(config.disabledRules)},
    };
    encodeIfPresent(json, text(FieldKey::user), config.user);
    encodeIfPresent(json, text(FieldKey::apiServerUrl), config.apiServerUrl);
    encodeIfPresent(json, text(FieldKey::forcePreferredLanguages), config.forcePreferredLanguages);
    encodeIfPresent(json, text(FieldKey::writingGoalId), config.writingGoalId);
    encodeIfPresent(json, text(FieldKey::ignoreCapitalizationErrorsAtLineStart),
                    config.ignoreCapitalizationErrorsAtLineStart);
    encodeIfPresent(json, text(FieldKey::ignoreCapitalizationErrors), config.ignoreCapitalizationErrors);
    encodeIfPresent(json, text(FieldKey::useParagraphLevelCaching), config.useParagraphLevelCaching);
    encodeIfPresent(json, text(FieldKey::userAgent), config.userAgent);
    encodeIfPresent(json, text(FieldKey::version), config.version);
    encodeIfPresent(json, text(FieldKey::debug), config.debug);
    encodeIfPresent(json, text(FieldKey::testGroups), config.testGroups);
}

void decode(const JsonReader &reader, TextFieldConfig &config) {
    reader.object();
    config.instanceId = member<QString>(reader, name(FieldKey::instanceId));
    config.user = optionalMember<TextFieldConfig::User>(reader, name(FieldKey::user));
    config.apiServerUrl = optionalMember<QString>(reader, name(FieldKey::apiServerUrl));
    config.isPremium = member<bool>(reader, name(FieldKey::isPremium));
    config.preferredLanguages = member<QStringList>(reader, name(FieldKey::preferredLanguages));
    config.forcePreferredLanguages = optionalMember<bool>(reader, name(FieldKey::forcePreferredLanguages));
    config.motherTongue = member<QString>(reader, name(FieldKey::motherTongue));
    config.languageVariants = member<QMap<QString, QString>>(reader, name(FieldKey::languageVariants));
    config.checkLevel = member<QString>(reader, name(FieldKey::checkLevel));
    config.disableRecommendations = member<bool>(reader, name(FieldKey::disableRecommendations));
    config.writingGoalId = optionalMember<QString>(reader, name(FieldKey::writingGoalId));
    config.dictionary = member<QStringList>(reader, name(FieldKey::dictionary));
    config.disabledRules = member<QStringList>(reader, name(FieldKey::disabledRules));
    config.ignoreCapitalizationErrorsAtLineStart =
        optionalMember<bool>(reader, name(FieldKey::ignoreCapitalizationErrorsAtLineStart));
    config.ignoreCapitalizationErrors = optionalMember<bool>(reader, name(FieldKey::ignoreCapitalizationErrors));
    config.useParagraphLevelCaching = optionalMember<bool>(reader, name(FieldKey::useParagraphLevelCaching));
    config.userAgent = optionalMember<QString>(reader, name(FieldKey::userAgent));
    config.version = optionalMember<QString>(reader, name(FieldKey::version));
    config.debug = optionalMember<bool>(reader, name(FieldKey::debug));
    config.testGroups = optionalMember<QMap<QString, bool>>(reader, name(FieldKey::testGroups));
}

void to_json(nlohmann::json &json, const TextFieldConfig::User &user) {
    json = {{"email", encoded(user.email)}, {"token", encoded(user.token)}};
}

void decode(const JsonReader &reader, TextFieldConfig::User &user) {
    reader.object();
    user.email = member<QString>(reader, QStringLiteral("email"));
    user.token = member<QString>(reader, QStringLiteral("token"));
}

void to_json(nlohmann::json &json, const TextFieldConfig::RecipientInfo &recipient) {
    json = {{"address", encoded(recipient.address)}, {"fullName", encoded(recipient.fullName)}};
}

void decode(const JsonReader &reader, TextFieldConfig::RecipientInfo &recipient) {
    reader.object();
    recipient.address = member<QString>(reader, QStringLiteral("address"));
    recipient.fullName = member<QString>(reader, QStringLiteral("fullName"));
}

}  // namespace OVCore
