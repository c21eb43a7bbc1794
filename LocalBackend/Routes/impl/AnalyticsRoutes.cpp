#include "LocalBackend/Routes/impl/AnalyticsRoutes.h"

#include "Platform/Json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <mutex>

using namespace Platform;

namespace LocalBackend {

namespace {

std::optional<std::string> configuredKey(const nlohmann::json &configuration) {
    if (configuration.is_null())
        return std::nullopt;
    const std::optional<JsonReader> analytics =
        JsonReader(configuration).object().optional(QStringLiteral("analytics"));
    if (!analytics)
        return std::nullopt;
    const std::optional<JsonReader> key = analytics->object().optional(QStringLiteral("key"));
    if (!key)
        return std::nullopt;
    return key->nonEmptyString().toStdString();
}

// Appends lines to one file of the data folder; one writer at a time.
class JsonLinesFile {
public:
    explicit JsonLinesFile(QString path) : m_path(std::move(path)) {}

    void append(const std::vector<nlohmann::ordered_json> &records) {
        const std::lock_guard lock(m_mutex);
        QFile file(m_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw RouteError(500, "Cannot write " + QFileInfo(m_path).fileName().toStdString());
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        for (const nlohmann::ordered_json &record : records)
            file.write(QByteArray::fromStdString(
                record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n'));
    }

private:
    QString m_path;
    std::mutex m_mutex;
};

// Keeps the sender's member order, so the lines read as they were sent.
nlohmann::ordered_json orderedObjectBody(const RouteRequest &request) {
    static_cast<void>(jsonObjectBody(request));  // answers 400 for anything but a JSON object
    return nlohmann::ordered_json::parse(request.body);
}

void checkKey(const RouteRequest &request, const std::optional<std::string> &key) {
    if (key && request.header("X-Orthova-Key") != key)
        throw RouteError(401, "The key is missing or wrong");
}

}  // namespace

void registerAnalyticsRoutes(RouteTable &routes, const nlohmann::json &configuration, const QString &dataFolder) {
    const std::optional<std::string> key = configuredKey(configuration);
    const auto analytics =
        std::make_shared<JsonLinesFile>(QDir(dataFolder).filePath(QStringLiteral("analytics.jsonl")));
    const auto crashes =
        std::make_shared<JsonLinesFile>(QDir(dataFolder).filePath(QStringLiteral("crash-reports.jsonl")));

    routes.post("/analytics/batch", [key, analytics](const RouteRequest &request) {
        checkKey(request, key);
        const nlohmann::ordered_json body = orderedObjectBody(request);
        const auto items = body.find("items");
        if (items == body.end() || !items->is_array())
            throw RouteError(400, "\"items\" must be a list");
        std::vector<nlohmann::ordered_json> records;
        for (const nlohmann::ordered_json &item : *items) {
            if (!item.is_object())
                throw RouteError(400, "Every item must be an object");
            records.push_back(item);
        }
        analytics->append(records);
        return RouteReply{200, {{"received", records.size()}}};
    });
    routes.post("/crash/report", [key, crashes](const RouteRequest &request) {
        checkKey(request, key);
        crashes->append({orderedObjectBody(request)});
        return RouteReply{200, {{"received", 1}}};
    });
}

}  // namespace LocalBackend
