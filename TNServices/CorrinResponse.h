#pragma once

#include "TNServices/impl/ServiceCoding.h"

#include "Platform/Json/Json.h"

#include <QString>

#include <optional>

namespace TNServices {

// The envelope of every answer of the AI back end. Callers read data alone; a missing or
// null "data" decodes as nothing, and the callers turn that into emptyResponse.
template <typename Data>
struct CorrinResponse {
    std::optional<Data> data;
    QString message;
    std::optional<bool> success;
    std::optional<int> statusCode = std::nullopt;
};

// "message" is required; the other members are optional, each of its kind when present.
template <typename Data>
void from_json(const nlohmann::json &json, CorrinResponse<Data> &response) {
    const Platform::JsonReader object = Platform::JsonReader(json).object();
    response.data = optionalMember<Data>(object, QStringLiteral("data"));
    response.message = requiredMember<QString>(object, QStringLiteral("message"));
    response.success = optionalMember<bool>(object, QStringLiteral("success"));
    response.statusCode = optionalMember<int>(object, QStringLiteral("statusCode"));
}

}  // namespace TNServices
