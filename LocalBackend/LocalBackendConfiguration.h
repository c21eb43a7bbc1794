#pragma once

#include "Platform/Errors/Result.h"
#include "Platform/Json/Json.h"

#include <QString>

namespace LocalBackend {

// Where the program keeps its files and reads its configuration by default.
namespace LocalBackendConfiguration {
// $XDG_DATA_HOME/Orthova/LocalBackend
QString defaultDataFolder();
// $XDG_CONFIG_HOME/Orthova/local-backend.json
QString defaultConfigurationFile();
// The JSON object in path, each area's settings under its own member; an absent file gives
// an empty object (every area's defaults). A file that cannot be read or holds no JSON
// object is a failure.
Platform::Result<nlohmann::json> load(const QString &path);
}  // namespace LocalBackendConfiguration

}  // namespace LocalBackend
