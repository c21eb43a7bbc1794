#pragma once

#include "TNNetworking/Networking.h"
#include "TNServices/CorrinResponse.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace TNServices {

// What MailSmartReplyAnalyzeEndpoint sends and answers.
struct MailSmartReplyAnalyzeMessages {
    struct RequestParameters {
        struct PromptVariables {
            std::optional<QString> sender = std::nullopt;
            std::optional<QString> recipients = std::nullopt;
            std::optional<QString> uiLanguage = std::nullopt;
        };
        QString content;  // the thread
        PromptVariables variables;
        std::optional<int> promptVersion = std::nullopt;
    };
    struct ReplyOption {
        QString question;
        QString optionA;
        QString optionB;
    };
    using MailQuickReplyOptions = CorrinResponse<std::vector<ReplyOption>>;
    using Response = MailQuickReplyOptions;
};

// Sends a mail thread; the answer holds the questions a reply has to answer, each with two
// options.
class MailSmartReplyAnalyzeEndpoint : public ProductEndpoint<MailSmartReplyAnalyzeMessages, CacheableServiceEndpoint> {
public:
    MailSmartReplyAnalyzeEndpoint(RequestParameters parameters, TNBase::PlatformType platform);
};

void to_json(nlohmann::json &json, const MailSmartReplyAnalyzeEndpoint::RequestParameters &parameters);
void to_json(nlohmann::json &json, const MailSmartReplyAnalyzeEndpoint::RequestParameters::PromptVariables &variables);
// All three texts required.
void read(const Platform::JsonReader &reader, MailSmartReplyAnalyzeEndpoint::ReplyOption &option);

}  // namespace TNServices
