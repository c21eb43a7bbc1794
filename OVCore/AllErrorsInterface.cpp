#include "OVCore/AllErrorsInterface.h"

#include "OVCore/impl/Coding.h"

namespace OVCore {

using namespace detail;

void to_json(nlohmann::json &json, const AllErrorsInterface &errors) {
    json = {
        {"errors", encoded(errors.errors)},
        {"pickyErrors", encoded(errors.pickyErrors)},
        {"premiumErrors", encoded(errors.premiumErrors)},
        {"premiumPickyErrors", encoded(errors.premiumPickyErrors)},
    };
}

void decode(const Platform::JsonReader &reader, AllErrorsInterface &errors) {
    reader.object();
    errors.errors = member<QList<TextError>>(reader, QStringLiteral("errors"));
    errors.pickyErrors = member<QList<TextError>>(reader, QStringLiteral("pickyErrors"));
    errors.premiumErrors = member<QList<TextError>>(reader, QStringLiteral("premiumErrors"));
    errors.premiumPickyErrors = member<QList<TextError>>(reader, QStringLiteral("premiumPickyErrors"));
}

}  // namespace OVCore
