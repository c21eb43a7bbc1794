#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/Networking.h"
#include "TNServices/CorrinResponse.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace TNServices {

// Runs a free prompt on the AI back end with a chosen model and temperature. Never cached.
class CorrinGenericAIToolEndpoint : public ServiceEndpoint {
public:
    struct RequestParameters {
        struct ModelConfiguration {
            QString modelName;  // as the back end names the model, e.g. "gemini-2.5-flash"
            float temperature = 1;
        };
        QString prompt;
        ModelConfiguration variables;
        std::optional<int> promptVersion = std::nullopt;
    };
    // data: the model's answer text.
    using PromptResponse = CorrinResponse<QString>;
    using Response = PromptResponse;

    CorrinGenericAIToolEndpoint(RequestParameters parameters, TNBase::PlatformType platform);

    const RequestParameters &parameters() const { return m_parameters; }
    // A POST of path with the product headers and the parameters as its body.
    QCoro::Task<Platform::URLRequest> urlRequest(TNNetworking::Networking &client) const;

private:
    RequestParameters m_parameters;
};

// "prompt", "variables" with "modelName" and "temperature" (its shortest decimal form), and
// "promptVersion" only when given.
void to_json(nlohmann::json &json, const CorrinGenericAIToolEndpoint::RequestParameters &parameters);
void to_json(nlohmann::json &json, const CorrinGenericAIToolEndpoint::RequestParameters::ModelConfiguration &model);

}  // namespace TNServices
