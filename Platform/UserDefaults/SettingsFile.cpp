#include "Platform/UserDefaults/SettingsFile.h"

#include "Platform/Files/FileReplacement.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/SettingsCoding.h"

#include <QDateTime>
#include <QFile>

#include <sys/stat.h>

namespace Platform {

namespace {

bool sameTime(const timespec &left, const timespec &right) {
    return left.tv_sec == right.tv_sec && left.tv_nsec == right.tv_nsec;
}

SettingsFileStamp stampOf(const struct stat &info) {
    SettingsFileStamp stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.statusChanged = info.st_ctim;
    return stamp;
}

}  // namespace

bool SettingsFileStamp::operator==(const SettingsFileStamp &other) const {
    return exists == other.exists && device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(statusChanged, other.statusChanged);
}

SettingsFileStamp stampOfSettingsFile(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return {};
    }
    return stampOf(info);
}

SettingsFileSnapshot readSettingsFile(const QString &path) {
    SettingsFileSnapshot snapshot;
    QFile file(path);
    if (!file.exists()) {
        snapshot.status = SettingsFileSnapshot::Status::Missing;
        return snapshot;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        snapshot.status = SettingsFileSnapshot::Status::Unreadable;
        snapshot.error = file.errorString();
        snapshot.stamp = stampOfSettingsFile(path);
        return snapshot;
    }
    // The stamp of the opened file itself, so it matches the bytes read even if the path is
    // replaced meanwhile.
    struct stat info {};
    if (::fstat(file.handle(), &info) == 0) {
        snapshot.stamp = stampOf(info);
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        snapshot.status = SettingsFileSnapshot::Status::Unreadable;
        snapshot.error = file.errorString();
        return snapshot;
    }
    auto values = decodeSettingsFile(text);
    if (!values) {
        snapshot.status = SettingsFileSnapshot::Status::Corrupt;
        snapshot.error = QStringLiteral("not a JSON object");
        return snapshot;
    }
    snapshot.status = SettingsFileSnapshot::Status::Loaded;
    snapshot.values = std::move(*values);
    return snapshot;
}

Result<void> writeSettingsFile(const QString &path, const QVariantMap &values) {
    // Settings are private, whatever the old file's permissions were.
    return replaceFile(path, encodeSettingsFile(values), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

Result<QString> moveCorruptSettingsFileAside(const QString &path) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(TaskClock::shared()->wallNowMilliseconds());
    const QString base = path + QStringLiteral(".corrupt-") + now.toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = base;
    for (int attempt = 2; QFile::exists(target); ++attempt) {
        target = base + QLatin1Char('-') + QString::number(attempt);
    }
    QFile file(path);
    if (!file.rename(target)) {
        return Failure(file.errorString());
    }
    return target;
}

}  // namespace Platform
