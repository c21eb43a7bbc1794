#include "TNServices/MailSmartReplyAnalyzeEndpoint.h"

#include "TNServices/ProductRequest.h"
#include "TNServices/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

MailSmartReplyAnalyzeEndpoint::MailSmartReplyAnalyzeEndpoint(RequestParameters parameters,
                                                             TNBase::PlatformType platform)
    : CacheableServiceEndpoint(QStringLiteral("api/corrin/mail-quick-reply/analyze"), platform,
                               TNNetworking::CacheTimeToLive::zero),
      m_parameters(std::move(parameters)) {}

QCoro::Task<URLRequest> MailSmartReplyAnalyzeEndpoint::urlRequest(TNNetworking::Networking &client) const {
    co_return productPost(client, path(), platform(), m_parameters);
}

void to_json(nlohmann::json &json, const MailSmartReplyAnalyzeEndpoint::RequestParameters &parameters) {
    json = nlohmann::json::object();
    put(json, "content", parameters.content);
    json["variables"] = parameters.variables;
    put(json, "promptVersion", parameters.promptVersion);
}

void to_json(nlohmann::json &json, const MailSmartReplyAnalyzeEndpoint::RequestParameters::PromptVariables &variables) {
    json = nlohmann::json::object();
    put(json, "sender", variables.sender);
    put(json, "recipients", variables.recipients);
    put(json, "uiLanguage", variables.uiLanguage);
}

void read(const JsonReader &reader, MailSmartReplyAnalyzeEndpoint::ReplyOption &option) {
    const JsonReader object = reader.object();
    option.question = requiredMember<QString>(object, QStringLiteral("question"));
    option.optionA = requiredMember<QString>(object, QStringLiteral("optionA"));
    option.optionB = requiredMember<QString>(object, QStringLiteral("optionB"));
}

}  // namespace TNServices
