#pragma once

#include "TNNetworking/Networking.h"
#include "TNServices/CorrinResponse.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace TNServices {

// Sends a mail thread; the answer holds the questions a reply has to answer, each with two
// options.
class MailSmartReplyAnalyzeEndpoint : public CacheableServiceEndpoint {
public:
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

    MailSmartReplyAnalyzeEndpoint(RequestParameters parameters, TNBase::PlatformType platform);

    const RequestParameters &parameters() const { return m_parameters; }
    // A POST of path with the product headers and the parameters as its body.
    QCoro::Task<Platform::URLRequest> urlRequest(TNNetworking::Networking &client) const;

private:
    RequestParameters m_parameters;
};

void to_json(nlohmann::json &json, const MailSmartReplyAnalyzeEndpoint::RequestParameters &parameters);
void to_json(nlohmann::json &json, const MailSmartReplyAnalyzeEndpoint::RequestParameters::PromptVariables &variables);
// All three texts required.
void read(const Platform::JsonReader &reader, MailSmartReplyAnalyzeEndpoint::ReplyOption &option);

}  // namespace TNServices
