#include "TNBase/PlatformType.h"

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"

#include <array>
#include <utility>

using namespace Platform;

namespace TNBase {

namespace {
// In the order of the cases, so a case indexes its raw value.
constexpr std::array<std::pair<PlatformType, const char *>, 3> rawValues{{
    {PlatformType::desktop, "desktop-active"},
    {PlatformType::ios, "ios-app"},
    {PlatformType::macOS, "macos-app"},
}};
}  // namespace

QString rawValue(PlatformType platform) { return QString::fromLatin1(rawValues[std::size_t(platform)].second); }

std::optional<PlatformType> platformTypeFromRawValue(QStringView text) {
    for (const auto &[platform, candidate] : rawValues) {
        if (text == QLatin1StringView(candidate))
            return platform;
    }
    return std::nullopt;
}

void to_json(nlohmann::json &json, PlatformType platform) { json = rawValue(platform).toStdString(); }

void from_json(const nlohmann::json &json, PlatformType &platform) {
    if (!json.is_string())
        throw DecodingError(
            DecodingError::Kind::TypeMismatch, {},
            QStringLiteral("Expected to decode String but found %1 instead.").arg(QString::fromUtf8(json.type_name())));
    const QString text = QString::fromStdString(json.get_ref<const std::string &>());
    const auto decoded = platformTypeFromRawValue(text);
    if (!decoded)
        throw DecodingError(DecodingError::Kind::DataCorrupted, {},
                            QStringLiteral("Cannot initialize PlatformType from invalid String value %1").arg(text));
    platform = *decoded;
}

}  // namespace TNBase
