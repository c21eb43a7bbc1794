#include "TNServices/CorrinGenericAIToolEndpoint.h"

#include "TNServices/ProductRequest.h"
#include "TNServices/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

CorrinGenericAIToolEndpoint::CorrinGenericAIToolEndpoint(RequestParameters parameters, TNBase::PlatformType platform)
    : ServiceEndpoint(QStringLiteral("api/corrin/apps-generic-ai-tool/complete"), platform),
      m_parameters(std::move(parameters)) {}

QCoro::Task<URLRequest> CorrinGenericAIToolEndpoint::urlRequest(TNNetworking::Networking &client) const {
    co_return productPost(client, path(), platform(), m_parameters);
}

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
