#include "Platform/LocalBackendAccess/LocalBackendRecord.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace Platform {

namespace {
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString recordPath(const QString &folder) { return QDir(folder).filePath(QStringLiteral("local-backend.json")); }
}  // namespace

QString LocalBackendRecord::defaultFolder() {
    // Qt checks that the folder belongs to the user and is 0700, and answers nothing otherwise.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    const QString folder = QDir(runtime).filePath(QStringLiteral("orthova"));
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, ownerOnly | QFileDevice::ExeOwner))
        return {};
    return folder;
}

std::optional<LocalBackendRecord> LocalBackendRecord::read(const QString &folder) {
    QFile file(recordPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const Result<nlohmann::json> document = parseJson(file.read(4096));
    if (!document)
        return std::nullopt;
    try {
        const JsonReader record = JsonReader(*document).object({"pid", "port", "secret"});
        return LocalBackendRecord{record[QStringLiteral("pid")].integer(1),
                                  int(record[QStringLiteral("port")].integer(1, 65535)),
                                  record[QStringLiteral("secret")].nonEmptyString().toLatin1()};
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

Result<void> LocalBackendRecord::write(const QString &folder) const {
    const nlohmann::json document = {{"pid", processId}, {"port", port}, {"secret", secret.toStdString()}};
    QSaveFile file(recordPath(folder));
    // The permissions go on the new file before the secret does.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) ||
        file.write(QByteArray::fromStdString(document.dump())) < 0 || !file.commit())
        return Failure(QStringLiteral("Cannot write %1: %2").arg(recordPath(folder), file.errorString()));
    return {};
}

void LocalBackendRecord::remove(const QString &folder, qint64 processId) {
    if (const std::optional<LocalBackendRecord> record = read(folder); record && record->processId == processId)
        QFile::remove(recordPath(folder));
}

QString LocalBackendRecord::lockPath(const QString &folder) {
    return QDir(folder).filePath(QStringLiteral("local-backend.lock"));
}

}  // namespace Platform
