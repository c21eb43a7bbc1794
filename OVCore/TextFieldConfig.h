#pragma once

#include "OVCore/CheckLevel.h"
#include "OVCore/impl/WireCoding.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace OVCore {

// The configuration of one engine text field, handed to the engine when the field is made
// and read back from the engine's copy. Keys are the field names.
struct TextFieldConfig {
    // The signed-in user.
    struct User {
        QString email;
        // A run-time value; never logged.
        QString token;
    };

    // A mail recipient; coded on its own only.
    struct RecipientInfo {
        QString address;
        QString fullName;
    };

    // The wire keys, in declaration order.
    enum class CodingKey {
        instanceId,
        user,
        apiServerUrl,
        isPremium,
        preferredLanguages,
        forcePreferredLanguages,
        motherTongue,
        languageVariants,
        checkLevel,
        disableRecommendations,
        writingGoalId,
        dictionary,
        disabledRules,
        ignoreCapitalizationErrorsAtLineStart,
        ignoreCapitalizationErrors,
        useParagraphLevelCaching,
        userAgent,
        version,
        debug,
        testGroups,
    };
    // The field's name.
    static QString stringValue(CodingKey key);
    // Nothing for a text outside the key table.
    static std::optional<CodingKey> codingKey(QStringView text);

    // An empty record to decode into.
    TextFieldConfig() = default;
    // Stores every argument as given; the check level as its raw value.
    TextFieldConfig(QString instanceId, std::optional<User> user, std::optional<QString> apiServerUrl, bool isPremium,
                    QStringList preferredLanguages, bool forcePreferredLanguages, QString motherTongue,
                    QMap<QString, QString> languageVariants, CheckLevel checkLevel, bool disableRecommendations,
                    std::optional<QString> writingGoalId, QStringList dictionary, QStringList disabledRules,
                    std::optional<bool> ignoreCapitalizationErrorsAtLineStart,
                    std::optional<bool> ignoreCapitalizationErrors, std::optional<bool> useParagraphLevelCaching,
                    std::optional<QString> userAgent, std::optional<QString> version, std::optional<bool> debug,
                    std::optional<QMap<QString, bool>> testGroups);

    QString instanceId;
    std::optional<User> user;
    std::optional<QString> apiServerUrl;
    bool isPremium = false;
    QStringList preferredLanguages;
    std::optional<bool> forcePreferredLanguages;
    QString motherTongue;
    QMap<QString, QString> languageVariants;
    // Held as text, so a decoded configuration keeps whatever the engine wrote.
    QString checkLevel;
    bool disableRecommendations = false;
    std::optional<QString> writingGoalId;
    QStringList dictionary;
    QStringList disabledRules;
    std::optional<bool> ignoreCapitalizationErrorsAtLineStart;
    std::optional<bool> ignoreCapitalizationErrors;
    std::optional<bool> useParagraphLevelCaching;
    std::optional<QString> userAgent;
    std::optional<QString> version;
    std::optional<bool> debug;
    std::optional<QMap<QString, bool>> testGroups;
};

// The nine required keys are always written, optional ones only when they hold a value;
// missing or null optional keys read as absent, other keys are ignored.
void to_json(nlohmann::json &json, const TextFieldConfig &config);
void decode(const Platform::JsonReader &reader, TextFieldConfig &config);

// Both keys always written and required.
void to_json(nlohmann::json &json, const TextFieldConfig::User &user);
void decode(const Platform::JsonReader &reader, TextFieldConfig::User &user);

void to_json(nlohmann::json &json, const TextFieldConfig::RecipientInfo &recipient);
void decode(const Platform::JsonReader &reader, TextFieldConfig::RecipientInfo &recipient);

}  // namespace OVCore
