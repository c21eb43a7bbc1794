// Entry names and link targets of downloaded update archives.
#include "Platform/Updates/UpdateArchive.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFileInfo>

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The first line is the entry's name, the rest a link target.
    const QString input = Fuzz::text(data, size);
    const qsizetype split = input.indexOf(u'\n');
    const QString name = split < 0 ? input : input.left(split);
    const QString target = split < 0 ? QString() : input.mid(split + 1);

    QString topFolder;
    const std::optional<QString> path = updateArchiveEntryPath(name, topFolder);
    if (!path)
        return 0;
    // An accepted path stays below the staging folder.
    const QString root = QStringLiteral("/stage");
    const QString placed = QDir::cleanPath(root + u'/' + *path);
    Fuzz::check(placed == root || placed.startsWith(root + u'/'), "an entry stays inside", placed.toUtf8());
    if (!path->isEmpty() && isUpdateArchiveLinkInside(*path, target)) {
        const QString linked = QDir::cleanPath(QFileInfo(placed).path() + u'/' + target);
        Fuzz::check(linked == root || linked.startsWith(root + u'/'), "a link stays inside", linked.toUtf8());
    }
    return 0;
}
