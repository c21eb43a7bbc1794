#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace Orthova {

// The back end's guess of the user's languages and country from their network address.
struct GeoIpResponse {
    // Language codes.
    std::optional<QStringList> geoIpLanguages;
    // A country code.
    std::optional<QString> geoIpCountry;

    friend bool operator==(const GeoIpResponse &, const GeoIpResponse &) = default;
};

// Absent fields are left out. A missing or null key decodes as absent, other keys are
// ignored; a value of the wrong kind throws DecodingError.
void to_json(nlohmann::json &json, const GeoIpResponse &response);
void from_json(const nlohmann::json &json, GeoIpResponse &response);

}  // namespace Orthova
