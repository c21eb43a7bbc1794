#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/Networking.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace TNServices {

// What TranslationEndpoint sends and answers.
struct TranslationMessages {
    struct RequestParameters {
        // An absent context is stored as "", so both contexts are always sent.
        RequestParameters(QString sourceLang, QString targetLang, std::optional<QString> leftContext,
                          std::optional<QString> rightContext, QStringList sentences);

        QString sourceLang;
        QString targetLang;
        std::optional<QString> leftContext;
        std::optional<QString> rightContext;
        QStringList sentences;
    };
    struct ResponseData {
        struct TranslatedTextPayload {
            QString text;         // the sentence as sent
            QString translation;  // its translation

            friend bool operator==(const TranslatedTextPayload &, const TranslatedTextPayload &) = default;
        };
        // One per sentence, in order.
        std::vector<TranslatedTextPayload> translatedPayload;
        QString sourceLanguage;
        QString targetLanguage;
    };
    using Response = ResponseData;
};

// Asks the utility back end to translate sentences. Answers stay cached for three days.
class TranslationEndpoint : public ProductEndpoint<TranslationMessages, CacheableServiceEndpoint> {
public:
    TranslationEndpoint(RequestParameters parameters, TNBase::PlatformType platform);
};

void to_json(nlohmann::json &json, const TranslationEndpoint::RequestParameters &parameters);
// "data" with "translatedSentences", "sourceLang" and "targetLang" is required, and "text"
// and "translation" in every sentence; nothing partial is returned.
void from_json(const nlohmann::json &json, TranslationEndpoint::ResponseData &response);
void from_json(const nlohmann::json &json, TranslationEndpoint::ResponseData::TranslatedTextPayload &payload);
void to_json(nlohmann::json &json, const TranslationEndpoint::ResponseData::TranslatedTextPayload &payload);

}  // namespace TNServices
