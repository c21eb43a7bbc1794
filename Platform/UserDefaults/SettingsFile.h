#pragma once

#include "Platform/Errors/Result.h"

#include <QString>
#include <QVariantMap>

#include <sys/types.h>
#include <ctime>

namespace Platform {

// What identifies one version of a file on disk. An atomic replace gives a new inode, an
// edit in place a new size or modification time, so comparing stamps tells whether the
// file changed without reading it.
struct SettingsFileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec statusChanged{};

    bool operator==(const SettingsFileStamp &other) const;
};

SettingsFileStamp stampOfSettingsFile(const QString &path);

// One reading of a suite's file, with the stamp of the version that was read.
struct SettingsFileSnapshot {
    enum class Status {
        Loaded,
        Missing,
        Unreadable,
        Corrupt
    };
    Status status = Status::Missing;
    QVariantMap values;
    SettingsFileStamp stamp;
    QString error;
};

SettingsFileSnapshot readSettingsFile(const QString &path);

// Replaces the file atomically with the given values (owner read/write only).
Result<void> writeSettingsFile(const QString &path, const QVariantMap &values);

// Renames a corrupt file to "<path>.corrupt-<yyyyMMddHHmmss>" (a further "-<n>" if that
// name is taken) and answers the new path.
Result<QString> moveCorruptSettingsFileAside(const QString &path);

}  // namespace Platform
