#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/Networking.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace TNServices {

// What LanguageDetectionEndpoint sends and answers.
struct LanguageDetectionMessages {
    struct RequestParameters {
        QString text;
    };
    struct ResponseData {
        struct DataPayload {
            // The detected language's code, such as "en" or "de".
            QString language;
        };
        // The back end's status; not used.
        int status = 0;
        DataPayload data;
    };
    using Response = ResponseData;
};

// Asks the utility back end which language a text is written in. Answers stay cached for
// three days.
class LanguageDetectionEndpoint : public ProductEndpoint<LanguageDetectionMessages, CacheableServiceEndpoint> {
public:
    LanguageDetectionEndpoint(RequestParameters parameters, TNBase::PlatformType platform);
};

// {"text": …}
void to_json(nlohmann::json &json, const LanguageDetectionEndpoint::RequestParameters &parameters);
// "status" (an integer) and "data" with "language" are required; other members are ignored.
void from_json(const nlohmann::json &json, LanguageDetectionEndpoint::ResponseData &response);
void from_json(const nlohmann::json &json, LanguageDetectionEndpoint::ResponseData::DataPayload &payload);
void to_json(nlohmann::json &json, const LanguageDetectionEndpoint::ResponseData::DataPayload &payload);

}  // namespace TNServices
