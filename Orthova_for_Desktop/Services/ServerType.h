#pragma once

#include <QString>

#include <optional>

namespace Orthova {

// The checking server to use; stored as its raw value under "serverType".
enum class ServerType {
    cloud,
    local,
    other
};

QString rawValue(ServerType type);
// "cloud", "local" and "other" only: other letter cases and the empty text give nothing.
std::optional<ServerType> parseServerType(const QString &rawValue);

}  // namespace Orthova
