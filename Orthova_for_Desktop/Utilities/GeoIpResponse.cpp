#include "Orthova_for_Desktop/Utilities/GeoIpResponse.h"

#include "Platform/Json/DecodingError.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

DecodingError typeMismatch(QStringList codingPath, const char *expected, const nlohmann::json &found) {
    return DecodingError(DecodingError::Kind::TypeMismatch, std::move(codingPath),
                         QStringLiteral("Expected %1 but found %2 instead.")
                             .arg(QString::fromUtf8(expected), QString::fromUtf8(found.type_name())));
}

QString text(const nlohmann::json &json, const QStringList &codingPath) {
    if (!json.is_string())
        throw typeMismatch(codingPath, "a text", json);
    return QString::fromStdString(json.get<std::string>());
}

// The value under key, or null when it is missing.
const nlohmann::json &member(const nlohmann::json &object, const char *key) {
    static const nlohmann::json null;
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

}  // namespace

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
    if (!json.is_object())
        throw typeMismatch({}, "an object", json);
    response = {};
    if (const nlohmann::json &languages = member(json, "geoIpLanguages"); !languages.is_null()) {
        if (!languages.is_array())
            throw typeMismatch({QStringLiteral("geoIpLanguages")}, "an array", languages);
        QStringList codes;
        for (std::size_t index = 0; index < languages.size(); ++index)
            codes.append(text(languages[index], {QStringLiteral("geoIpLanguages"), QString::number(index)}));
        response.geoIpLanguages = codes;
    }
    if (const nlohmann::json &country = member(json, "geoIpCountry"); !country.is_null())
        response.geoIpCountry = text(country, {QStringLiteral("geoIpCountry")});
}
