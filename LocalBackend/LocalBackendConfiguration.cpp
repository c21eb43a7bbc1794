#include "LocalBackend/LocalBackendConfiguration.h"

#include <QFile>
#include <QStandardPaths>

using namespace Platform;

namespace LocalBackend::LocalBackendConfiguration {

QString defaultDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orthova/LocalBackend");
}

QString defaultConfigurationFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Orthova/local-backend.json");
}

Result<nlohmann::json> load(const QString &path) {
    QFile file(path);
    if (!file.exists())
        return nlohmann::json::object();
    if (!file.open(QIODevice::ReadOnly))
        return Failure(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    Result<nlohmann::json> configuration = parseJson(file.readAll());
    if (!configuration)
        return Failure(QStringLiteral("%1 holds no JSON document: %2").arg(path, configuration.error().description()));
    if (!configuration->is_object())
        return Failure(QStringLiteral("%1 holds no JSON object").arg(path));
    return std::move(*configuration);
}

}  // namespace LocalBackend::LocalBackendConfiguration
