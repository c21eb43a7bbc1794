#pragma once

#include <QString>
#include <QStringView>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace TNBase {

// The kind of client application that talks to the back end; sent as "platform-type".
enum class PlatformType {
    desktop,
    ios,
    macOS
};

QString rawValue(PlatformType platform);
// Only an exact match of a raw value gives a platform.
std::optional<PlatformType> platformTypeFromRawValue(QStringView rawValue);

// JSON: the raw value as a string. Any other value throws DecodingError.
void to_json(nlohmann::json &json, PlatformType platform);
void from_json(const nlohmann::json &json, PlatformType &platform);

}  // namespace TNBase
