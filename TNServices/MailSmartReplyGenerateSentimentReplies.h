#pragma once

#include "TNNetworking/Networking.h"
#include "TNServices/CorrinResponse.h"
#include "TNServices/MailSmartReplyResponse.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace TNServices {

// What MailSmartReplyGenerateSentimentReplies sends and answers.
struct MailSmartReplyGenerateSentimentRepliesMessages {
    struct RequestParameters {
        struct PromptVariables {
            QString emailThread;
            std::optional<QString> sender = std::nullopt;
            std::optional<QString> recipients = std::nullopt;
            std::optional<QString> uiLanguage = std::nullopt;
            std::optional<QString> emailLanguage = std::nullopt;
        };
        PromptVariables variables;
        std::optional<int> promptVersion = std::nullopt;
    };
    using MailSmartReplyGenerateSentimentRepliesResponse = CorrinResponse<std::vector<MailSmartReplyResponse>>;
    using Response = MailSmartReplyGenerateSentimentRepliesResponse;
};

// Sends the thread alone; the answer holds ready-made quick replies. Its path ends with "/".
class MailSmartReplyGenerateSentimentReplies
    : public ProductEndpoint<MailSmartReplyGenerateSentimentRepliesMessages, CacheableServiceEndpoint> {
public:
    MailSmartReplyGenerateSentimentReplies(RequestParameters parameters, TNBase::PlatformType platform);
};

void to_json(nlohmann::json &json, const MailSmartReplyGenerateSentimentReplies::RequestParameters &parameters);
void to_json(nlohmann::json &json,
             const MailSmartReplyGenerateSentimentReplies::RequestParameters::PromptVariables &variables);

}  // namespace TNServices
