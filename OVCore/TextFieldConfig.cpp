#include "OVCore/TextFieldConfig.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

namespace {
// In declaration order, so a key indexes its text.
constexpr std::array<const char *, 20> keyTexts{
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

using Key = TextFieldConfig::CodingKey;

const char *text(Key key) { return keyTexts[std::size_t(key)]; }
QString name(Key key) { return QString::fromLatin1(text(key)); }
}  // namespace

QString TextFieldConfig::stringValue(CodingKey key) { return name(key); }

std::optional<TextFieldConfig::CodingKey> TextFieldConfig::codingKey(QStringView text) {
    return keyForText<CodingKey>(keyTexts, text);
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
        {text(Key::instanceId), encoded(config.instanceId)},
        {text(Key::isPremium), config.isPremium},
        {text(Key::preferredLanguages), encoded(config.preferredLanguages)},
        {text(Key::motherTongue), encoded(config.motherTongue)},
        {text(Key::languageVariants), encoded(config.languageVariants)},
        {text(Key::checkLevel), encoded(config.checkLevel)},
        {text(Key::disableRecommendations), config.disableRecommendations},
        {text(Key::dictionary), encoded(config.dictionary)},
        {text(Key::disabledRules), encoded(config.disabledRules)},
    };
    encodeIfPresent(json, text(Key::user), config.user);
    encodeIfPresent(json, text(Key::apiServerUrl), config.apiServerUrl);
    encodeIfPresent(json, text(Key::forcePreferredLanguages), config.forcePreferredLanguages);
    encodeIfPresent(json, text(Key::writingGoalId), config.writingGoalId);
    encodeIfPresent(json, text(Key::ignoreCapitalizationErrorsAtLineStart),
                    config.ignoreCapitalizationErrorsAtLineStart);
    encodeIfPresent(json, text(Key::ignoreCapitalizationErrors), config.ignoreCapitalizationErrors);
    encodeIfPresent(json, text(Key::useParagraphLevelCaching), config.useParagraphLevelCaching);
    encodeIfPresent(json, text(Key::userAgent), config.userAgent);
    encodeIfPresent(json, text(Key::version), config.version);
    encodeIfPresent(json, text(Key::debug), config.debug);
    encodeIfPresent(json, text(Key::testGroups), config.testGroups);
}

void decode(const JsonReader &reader, TextFieldConfig &config) {
    reader.object();
    config.instanceId = member<QString>(reader, name(Key::instanceId));
    config.user = optionalMember<TextFieldConfig::User>(reader, name(Key::user));
    config.apiServerUrl = optionalMember<QString>(reader, name(Key::apiServerUrl));
    config.isPremium = member<bool>(reader, name(Key::isPremium));
    config.preferredLanguages = member<QStringList>(reader, name(Key::preferredLanguages));
    config.forcePreferredLanguages = optionalMember<bool>(reader, name(Key::forcePreferredLanguages));
    config.motherTongue = member<QString>(reader, name(Key::motherTongue));
    config.languageVariants = member<QMap<QString, QString>>(reader, name(Key::languageVariants));
    config.checkLevel = member<QString>(reader, name(Key::checkLevel));
    config.disableRecommendations = member<bool>(reader, name(Key::disableRecommendations));
    config.writingGoalId = optionalMember<QString>(reader, name(Key::writingGoalId));
    config.dictionary = member<QStringList>(reader, name(Key::dictionary));
    config.disabledRules = member<QStringList>(reader, name(Key::disabledRules));
    config.ignoreCapitalizationErrorsAtLineStart =
        optionalMember<bool>(reader, name(Key::ignoreCapitalizationErrorsAtLineStart));
    config.ignoreCapitalizationErrors = optionalMember<bool>(reader, name(Key::ignoreCapitalizationErrors));
    config.useParagraphLevelCaching = optionalMember<bool>(reader, name(Key::useParagraphLevelCaching));
    config.userAgent = optionalMember<QString>(reader, name(Key::userAgent));
    config.version = optionalMember<QString>(reader, name(Key::version));
    config.debug = optionalMember<bool>(reader, name(Key::debug));
    config.testGroups = optionalMember<QMap<QString, bool>>(reader, name(Key::testGroups));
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
