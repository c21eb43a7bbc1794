#include "Platform/LocalBackendAccess/LocalBackendRecord.h"

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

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
    // A file of its own beside the record, 0600 from its making, renamed over it whole.
    QTemporaryFile file(recordPath(folder) + QStringLiteral(".XXXXXX"));
    if (!file.open() || !file.setPermissions(ownerOnly) || file.write(QByteArray::fromStdString(document.dump())) < 0 ||
        !file.flush())
        return Failure(QStringLiteral("Cannot write %1: %2").arg(recordPath(folder), file.errorString()));
    if (::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(recordPath(folder)).constData()) !=
        0)
        return Failure(QStringLiteral("Cannot write %1: %2").arg(recordPath(folder), qt_error_string(errno)));
    file.setAutoRemove(false);
    return {};
}

void LocalBackendRecord::remove(const QString &folder, qint64 processId) {
    if (const std::optional<LocalBackendRecord> record = read(folder); record && record->processId == processId)
        QFile::remove(recordPath(folder));
}

QString LocalBackendRecord::lockPath(const QString &folder) {
    return QDir(folder).filePath(QStringLiteral("local-backend.lock"));
}

std::unique_ptr<LocalBackendRecordLock> LocalBackendRecordLock::take(const QString &folder,
                                                                     std::chrono::milliseconds wait) {
    const int descriptor =
        ::open(QFile::encodeName(LocalBackendRecord::lockPath(folder)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return nullptr;
    // Real time: another process holds it, whatever clock this one's tasks read.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(descriptor);
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::make_unique<LocalBackendRecordLock>(descriptor);
}

LocalBackendRecordLock::~LocalBackendRecordLock() { ::close(m_descriptor); }

}  // namespace Platform
