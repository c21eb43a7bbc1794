#include "Orthova_for_Desktop/Services/ServerType.h"

#include <array>

namespace Orthova {

namespace {
constexpr std::array allTypes{ServerType::cloud, ServerType::local, ServerType::other};
}  // namespace

QString rawValue(ServerType type) {
    switch (type) {
    case ServerType::cloud:
        return QStringLiteral("cloud");
    case ServerType::local:
        return QStringLiteral("local");
    case ServerType::other:
        return QStringLiteral("other");
    }
    return {};
}

std::optional<ServerType> parseServerType(const QString &text) {
    for (const ServerType type : allTypes)
        if (rawValue(type) == text)
            return type;
    return std::nullopt;
}

}  // namespace Orthova
