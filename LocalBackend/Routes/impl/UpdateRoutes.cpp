#include "LocalBackend/Routes/impl/UpdateRoutes.h"

#include "Platform/Json/JsonReader.h"

#include <QDir>
#include <QFile>

using namespace Platform;

namespace LocalBackend {

namespace {
QString updateRoutesFolder(const nlohmann::json &configuration) {
    if (configuration.is_null())
        return {};
    const std::optional<JsonReader> updates = JsonReader(configuration).object().optional(QStringLiteral("updates"));
    if (!updates)
        return {};
    return updates->object()[QStringLiteral("folder")].string();
}

std::string updateRoutesFileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RouteError(404, "No such update file");
    return file.readAll().toStdString();
}
}  // namespace

void registerUpdateRoutes(RouteTable &routes, const nlohmann::json &configuration) {
    const QString folder = updateRoutesFolder(configuration);
    routes.get("/updates/feed.json", [folder](const RouteRequest &) {
        const QString feed = QDir(folder).filePath(QStringLiteral("feed.json"));
        if (folder.isEmpty() || !QFile::exists(feed))
            return RouteReply{200, {{"items", nlohmann::json::array()}}};
        return rawReply("application/json", updateRoutesFileBytes(feed));
    });
    if (folder.isEmpty())
        return;
    const QStringList packages = QDir(folder).entryList({QStringLiteral("*.tar.gz")}, QDir::Files);
    for (const QString &name : packages) {
        const QString path = QDir(folder).filePath(name);
        routes.get("/updates/" + name.toStdString(),
                   [path](const RouteRequest &) { return rawReply("application/gzip", updateRoutesFileBytes(path)); });
    }
}

}  // namespace LocalBackend
