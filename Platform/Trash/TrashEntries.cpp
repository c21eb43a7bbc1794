#include "Platform/Trash/TrashEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Platform {
namespace {

const QByteArray trashInfoGroup = QByteArrayLiteral("[Trash Info]");
const QByteArray trashInfoPathKey = QByteArrayLiteral("Path=");
const QString trashInfoSuffix = QStringLiteral(".trashinfo");

}  // namespace

std::optional<QString> trashInfoOriginalPath(const QByteArray &contents) {
    bool inGroup = false;
    for (const QByteArray &rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inGroup = line == trashInfoGroup;
            continue;
        }
        if (!inGroup || !line.startsWith(trashInfoPathKey))
            continue;
        const QString path = QUrl::fromPercentEncoding(line.mid(trashInfoPathKey.size()));
        if (!path.startsWith(u'/') || path.contains(QChar(0)))
            return std::nullopt;
        return QDir::cleanPath(path);
    }
    return std::nullopt;
}

bool isInTrash(const QString &trashFolder, const QString &path) {
    const QString wanted = QDir::cleanPath(path);
    const QDir info(QDir(trashFolder).filePath(QStringLiteral("info")));
    const QDir files(QDir(trashFolder).filePath(QStringLiteral("files")));
    const QStringList names = info.entryList({QStringLiteral("*") + trashInfoSuffix}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        QFile file(info.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (trashInfoOriginalPath(file.read(64 * 1024)) != wanted)
            continue;
        const QFileInfo entry(files.filePath(name.chopped(trashInfoSuffix.size())));
        if (entry.exists() || entry.isSymLink())
            return true;
    }
    return false;
}

}  // namespace Platform
