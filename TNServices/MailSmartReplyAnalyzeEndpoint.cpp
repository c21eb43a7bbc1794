#include "TNServices/MailSmartReplyAnalyzeEndpoint.h"

#include "TNServices/impl/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

MailSmartReplyAnalyzeEndpoint::MailSmartReplyAnalyzeEndpoint(RequestParameters parameters,
                                                             TNBase::PlatformType platform)
    : ProductEndpoint(std::move(parameters), QStringLiteral("api/corrin/mail-quick-reply/analyze"), platform,
                      TNNetworking::CacheTimeToLive::zero) {}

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
