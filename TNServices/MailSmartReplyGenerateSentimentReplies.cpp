#include "TNServices/MailSmartReplyGenerateSentimentReplies.h"

#include "TNServices/impl/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

MailSmartReplyGenerateSentimentReplies::MailSmartReplyGenerateSentimentReplies(RequestParameters parameters,
                                                                               TNBase::PlatformType platform)
    : ProductEndpoint(std::move(parameters), QStringLiteral("api/corrin/mail-quick-reply/generate-sentiment-replies/"),
                      platform, TNNetworking::CacheTimeToLive::zero) {}

void to_json(nlohmann::json &json, const MailSmartReplyGenerateSentimentReplies::RequestParameters &parameters) {
    json = nlohmann::json::object();
    json["variables"] = parameters.variables;
    put(json, "promptVersion", parameters.promptVersion);
}

void to_json(nlohmann::json &json,
             const MailSmartReplyGenerateSentimentReplies::RequestParameters::PromptVariables &variables) {
    json = nlohmann::json::object();
    put(json, "emailThread", variables.emailThread);
    put(json, "sender", variables.sender);
    put(json, "recipients", variables.recipients);
    put(json, "uiLanguage", variables.uiLanguage);
    put(json, "emailLanguage", variables.emailLanguage);
}

}  // namespace TNServices
