#pragma once

#include "TNBase/PlatformType.h"
#include "TNNetworking/Networking.h"
#include "TNServices/CorrinResponse.h"
#include "TNServices/ServiceEndpoint.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace TNServices {

// What CorrinGenericAIToolEndpoint sends and answers.
struct CorrinGenericAIToolMessages {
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
};

// Runs a free prompt on the AI back end with a chosen model and temperature. Never cached.
class CorrinGenericAIToolEndpoint : public ProductEndpoint<CorrinGenericAIToolMessages> {
public:
    CorrinGenericAIToolEndpoint(RequestParameters parameters, TNBase::PlatformType platform);
};

// "prompt", "variables" with "modelName" and "temperature" (its shortest decimal form), and
// "promptVersion" only when given.
void to_json(nlohmann::json &json, const CorrinGenericAIToolEndpoint::RequestParameters &parameters);
void to_json(nlohmann::json &json, const CorrinGenericAIToolEndpoint::RequestParameters::ModelConfiguration &model);

}  // namespace TNServices
