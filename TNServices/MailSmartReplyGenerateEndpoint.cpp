#include "TNServices/MailSmartReplyGenerateEndpoint.h"

#include "TNServices/impl/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

MailSmartReplyGenerateEndpoint::MailSmartReplyGenerateEndpoint(RequestParameters parameters,
                                                               TNBase::PlatformType platform)
    : ProductEndpoint(std::move(parameters), QStringLiteral("api/corrin/mail-quick-reply/generate"), platform,
                      TNNetworking::CacheTimeToLive::zero) {}

void to_json(nlohmann::json &json, const MailSmartReplyGenerateEndpoint::RequestParameters &parameters) {
    json = nlohmann::json::object();
    json["variables"] = parameters.variables;
    put(json, "promptVersion", parameters.promptVersion);
}

void to_json(nlohmann::json &json,
             const MailSmartReplyGenerateEndpoint::RequestParameters::PromptVariables &variables) {
    json = nlohmann::json::object();
    put(json, "emailThread", variables.emailThread);
    put(json, "answersText", variables.answersText);
    put(json, "sender", variables.sender);
    put(json, "recipients", variables.recipients);
    put(json, "emailLanguage", variables.emailLanguage);
}

}  // namespace TNServices
