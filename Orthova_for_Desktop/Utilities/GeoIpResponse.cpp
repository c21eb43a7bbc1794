#include "Orthova_for_Desktop/Utilities/GeoIpResponse.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

namespace Orthova {

using namespace Platform;

void to_json(nlohmann::json &json, const GeoIpResponse &response) {
    json = nlohmann::json::object();
    if (response.geoIpLanguages) {
        nlohmann::json languages = nlohmann::json::array();
        for (const QString &language : *response.geoIpLanguages)
            languages.push_back(language.toStdString());
        json["geoIpLanguages"] = std::move(languages);
    }
    if (response.geoIpCountry)
        json["geoIpCountry"] = response.geoIpCountry->toStdString();
}

void from_json(const nlohmann::json &json, GeoIpResponse &response) {
    const JsonReader object = JsonReader(json).object();
    response = {};
    if (const auto languages = object.optional(QStringLiteral("geoIpLanguages"))) {
        QStringList codes;
        for (const JsonReader &code : languages->array())
            codes.append(code.string());
        response.geoIpLanguages = codes;
    }
    if (const auto country = object.optional(QStringLiteral("geoIpCountry")))
        response.geoIpCountry = country->string();
}

}  // namespace Orthova
