#include "TNServices/MailSmartReplyGenerateSentimentReplies.h"

#include "TNServices/ProductRequest.h"
#include "TNServices/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

MailSmartReplyGenerateSentimentReplies::MailSmartReplyGenerateSentimentReplies(RequestParameters parameters,
                                                                               TNBase::PlatformType platform)
    : CacheableServiceEndpoint(QStringLiteral("api/corrin/mail-quick-reply/generate-sentiment-replies/"), platform,
                               TNNetworking::CacheTimeToLive::zero),
      m_parameters(std::move(parameters)) {}

QCoro::Task<URLRequest> MailSmartReplyGenerateSentimentReplies::urlRequest(TNNetworking::Networking &client) const {
    co_return productPost(client, path(), platform(), m_parameters);
}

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
