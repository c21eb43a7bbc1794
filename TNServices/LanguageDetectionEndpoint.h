#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/Networking.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace TNServices {

// Asks the utility back end which language a text is written in. Answers stay cached for
// three days.
class LanguageDetectionEndpoint : public CacheableServiceEndpoint {
public:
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

    LanguageDetectionEndpoint(RequestParameters parameters, TNBase::PlatformType platform);

    const RequestParameters &parameters() const { return m_parameters; }
    // A POST of path with the product headers and the parameters as its body.
    QCoro::Task<Platform::URLRequest> urlRequest(TNNetworking::Networking &client) const;

private:
    RequestParameters m_parameters;
};

// {"text": …}
void to_json(nlohmann::json &json, const LanguageDetectionEndpoint::RequestParameters &parameters);
// "status" (an integer) and "data" with "language" are required; other members are ignored.
void from_json(const nlohmann::json &json, LanguageDetectionEndpoint::ResponseData &response);
void from_json(const nlohmann::json &json, LanguageDetectionEndpoint::ResponseData::DataPayload &payload);
void to_json(nlohmann::json &json, const LanguageDetectionEndpoint::ResponseData::DataPayload &payload);

}  // namespace TNServices
