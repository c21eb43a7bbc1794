#include "TNServices/CorrinGenericAIToolEndpoint.h"

#include "TNServices/ProductRequest.h"
#include "TNServices/ServiceCoding.h"

using namespace Platform;

namespace TNServices {

CorrinGenericAIToolEndpoint::CorrinGenericAIToolEndpoint(RequestParameters parameters, TNBase::PlatformType platform)
    : m_path(QStringLiteral("api/corrin/apps-generic-ai-tool/complete")),
      m_parameters(std::move(parameters)),
      m_platform(platform) {}

QCoro::Task<URLRequest> CorrinGenericAIToolEndpoint::urlRequest(TNNetworking::Networking &client) const {
    co_return productPost(client, m_path, m_platform, m_parameters);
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
