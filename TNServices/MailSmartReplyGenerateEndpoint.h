#pragma once

#include "TNNetworking/Networking.h"
#include "TNServices/CorrinResponse.h"
#include "TNServices/MailSmartReplyResponse.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace TNServices {

// What MailSmartReplyGenerateEndpoint sends and answers.
struct MailSmartReplyGenerateMessages {
    struct RequestParameters {
        struct PromptVariables {
            QString emailThread;
            // The selected answers' text forms, separated by an empty line.
            QString answersText;
            std::optional<QString> sender = std::nullopt;
            std::optional<QString> recipients = std::nullopt;
            std::optional<QString> emailLanguage = std::nullopt;
        };
        PromptVariables variables;
        std::optional<int> promptVersion = std::nullopt;
    };
    using MailSmartReplyGenerateEndpointResponse = CorrinResponse<MailSmartReplyResponse>;
    using Response = MailSmartReplyGenerateEndpointResponse;
};

// Sends the thread and the answers the user picked; the answer holds one generated reply.
class MailSmartReplyGenerateEndpoint
    : public ProductEndpoint<MailSmartReplyGenerateMessages, CacheableServiceEndpoint> {
public:
    MailSmartReplyGenerateEndpoint(RequestParameters parameters, TNBase::PlatformType platform);
};

void to_json(nlohmann::json &json, const MailSmartReplyGenerateEndpoint::RequestParameters &parameters);
void to_json(nlohmann::json &json, const MailSmartReplyGenerateEndpoint::RequestParameters::PromptVariables &variables);

}  // namespace TNServices
