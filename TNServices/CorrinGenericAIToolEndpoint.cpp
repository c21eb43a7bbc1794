#include "TNServices/CorrinGenericAIToolEndpoint.h"

#include "TNServices/impl/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

CorrinGenericAIToolEndpoint::CorrinGenericAIToolEndpoint(RequestParameters parameters, TNBase::PlatformType platform)
    : ProductEndpoint(std::move(parameters), QStringLiteral("api/corrin/apps-generic-ai-tool/complete"), platform) {}

void to_json(nlohmann::json &json, const CorrinGenericAIToolEndpoint::RequestParameters &parameters) {
    json = nlohmann::json::object();
    put(json, "prompt", parameters.prompt);
    json["variables"] = parameters.variables;
    put(json, "promptVersion", parameters.promptVersion);
}

void to_json(nlohmann::json &json, const CorrinGenericAIToolEndpoint::RequestParameters::ModelConfiguration &model) {
    json = nlohmann::json::object();
    put(json, "modelName", model.modelName);
    json["temperature"] = shortestDecimal(model.temperature);
}

}  // namespace TNServices
