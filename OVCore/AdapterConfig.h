#pragma once

#include "OVCore/impl/WireCoding.h"
#include "TNBase/PlatformType.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace OVCore {

// The engine-wide settings handed to the engine's adapter script (its global setTnConfig)
// before a text field is made with them: back-end address, identity, plan, platform, and
// fixed batching, sentence-boundary and recommendation settings.
struct AdapterConfig {
    // The wire keys, in coding order.
    enum class CodingKey {
        tavrinAPIURL,
        userIDToken,
        platformType,
        isPremiumUser,
        platformVersion,
        gcBatch,
        ssBatch,
        cgResponsePostProcess,
        tnDialect,
        validStartSentenceRegex,
        validEndSentenceRegex,
        recommendationEnabled,
        recommendationPriorities,
        recommendationSentencesPerBatch,
        recommendationPreValidateCheck,
        recommendationSupportedLanguage,
    };
    // "TAVRIN_API_URL", "USER_ID_TOKEN", ...
    static QString stringValue(CodingKey key);
    // Nothing for a text outside the key table.
    static std::optional<CodingKey> codingKey(QStringView text);

    // An empty record to decode into.
    AdapterConfig() = default;
    // Every other field takes its default.
    AdapterConfig(QUrl tavrinAPIURL, QString userIDToken, bool isPremiumUser, QString tnDialect,
                  TNBase::PlatformType platformType);

    QUrl tavrinAPIURL;
    QString userIDToken;
    bool isPremiumUser = false;
    TNBase::PlatformType platformType = TNBase::PlatformType::desktop;
    QString platformVersion = QStringLiteral("1.0.0");
    // A number and a boolean held as text, in memory and on the wire.
    QString gcBatch = QStringLiteral("10");
    QString ssBatch = QStringLiteral("8");
    QString cgResponsePostProcess = QStringLiteral("true");
    QString tnDialect;
    // The fields below always hold their defaults: decoding does not read them.
    QString validStartSentenceRegex = QStringLiteral("^[^\u2022]$");
    QString validEndSentenceRegex = QStringLiteral("^.$");
    bool recommendationEnabled = true;
    QStringList recommendationPriorities{
        QStringLiteral("fragment"),   QStringLiteral("clarity"),         QStringLiteral("passive"),
        QStringLiteral("cliche"),     QStringLiteral("fluencyEdits"),    QStringLiteral("wordy"),
        QStringLiteral("formal"),     QStringLiteral("complex"),         QStringLiteral("nominalizedVerb"),
        QStringLiteral("blandWords"), QStringLiteral("repetitiveWords"), QStringLiteral("academic"),
    };
    std::int64_t recommendationSentencesPerBatch = 5;
    bool recommendationPreValidateCheck = true;
    QStringList recommendationSupportedLanguage{QStringLiteral("en"), QStringLiteral("de")};
};

// Writes all sixteen keys. Decoding reads only the first nine keys, each required; the
// fixed fields keep their defaults whatever the document holds.
void to_json(nlohmann::json &json, const AdapterConfig &config);
void decode(const Platform::JsonReader &reader, AdapterConfig &config);

}  // namespace OVCore
