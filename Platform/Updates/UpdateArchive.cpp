#include "Platform/Updates/UpdateArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace Platform {

namespace {
struct UpdateArchiveReadFree {
    void operator()(struct archive *archive) const { archive_read_free(archive); }
};
struct UpdateArchiveWriteFree {
    void operator()(struct archive *archive) const { archive_write_free(archive); }
};

Failure updateArchiveFailure(const QString &what, const QString &name) {
    return Failure(QStringLiteral("%1: \"%2\"").arg(what, name));
}

// Whether a folder on the way to path (inside root) is a symbolic link: writing there could
// leave root even when every name reads as inside.
bool passesThroughLink(const QString &root, const QString &path) {
    const QStringList parts = path.split(u'/');
    QString current = root;
    for (qsizetype index = 0; index + 1 < parts.size(); ++index) {
        current += u'/' + parts[index];
        if (QFileInfo(current).isSymLink())
            return true;
    }
    return false;
}
}  // namespace

std::optional<QString> updateArchiveEntryPath(const QString &name, QString &topFolder) {
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(QChar(0)))
        return std::nullopt;
    QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return std::nullopt;
    if (topFolder.isEmpty())
        topFolder = parts.first();
    else if (parts.first() != topFolder)
        return std::nullopt;
    parts.removeFirst();
    return parts.join(u'/');
}

bool isUpdateArchiveLinkInside(const QString &entryPath, const QString &target) {
    if (target.isEmpty() || target.startsWith(u'/') || entryPath.isEmpty())
        return false;
    qsizetype depth = entryPath.count(u'/');
    for (const QString &part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QStringLiteral("."))
            continue;
        depth += part == QStringLiteral("..") ? -1 : 1;
        if (depth < 0)
            return false;
    }
    return true;
}

Result<void> unpackUpdateArchive(const QString &archivePath, const QString &folder) {
    if (QFileInfo::exists(folder) || !QDir().mkpath(folder))
        return Failure(QStringLiteral("Cannot create the folder %1").arg(folder));
    const std::unique_ptr<struct archive, UpdateArchiveReadFree> reader(archive_read_new());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_format_tar(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 1 << 16) != ARCHIVE_OK)
        return Failure(QStringLiteral("Cannot open the archive: %1").arg(archive_error_string(reader.get())));
    const std::unique_ptr<struct archive, UpdateArchiveWriteFree> writer(archive_write_disk_new());
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_PERM |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_NO_OVERWRITE);

    const QString root = QDir::cleanPath(folder);
    QString topFolder;
    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            return Failure(QStringLiteral("Cannot read the archive: %1").arg(archive_error_string(reader.get())));
        const QString name = QString::fromUtf8(archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                                                  : archive_entry_pathname(entry));
        const std::optional<QString> path = updateArchiveEntryPath(name, topFolder);
        if (!path)
            return updateArchiveFailure(QStringLiteral("Refused entry name"), name);
        if (path->isEmpty())
            continue;
        if (passesThroughLink(root, *path))
            return updateArchiveFailure(QStringLiteral("Refused entry below a link"), name);

        const char *hardlink = archive_entry_hardlink(entry);
        const mode_t type = archive_entry_filetype(entry);
        if (hardlink) {
            QString linkTop = topFolder;
            const std::optional<QString> linked = updateArchiveEntryPath(QString::fromUtf8(hardlink), linkTop);
            if (!linked || linked->isEmpty())
                return updateArchiveFailure(QStringLiteral("Refused link"), name);
            archive_entry_set_hardlink(entry, QFile::encodeName(root + u'/' + *linked).constData());
        } else if (type == AE_IFLNK) {
            if (!isUpdateArchiveLinkInside(*path, QString::fromUtf8(archive_entry_symlink(entry))))
                return updateArchiveFailure(QStringLiteral("Refused link leading out"), name);
        } else if (type != AE_IFREG && type != AE_IFDIR) {
            return updateArchiveFailure(QStringLiteral("Refused entry type"), name);
        }
        archive_entry_set_pathname(entry, QFile::encodeName(root + u'/' + *path).constData());
        if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
            return updateArchiveFailure(QString::fromUtf8(archive_error_string(writer.get())), name);
        if (archive_entry_size(entry) > 0 && type == AE_IFREG && !hardlink) {
            const void *block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            int read = ARCHIVE_OK;
            while ((read = archive_read_data_block(reader.get(), &block, &size, &offset)) == ARCHIVE_OK) {
                if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
                    return updateArchiveFailure(QString::fromUtf8(archive_error_string(writer.get())), name);
            }
            if (read != ARCHIVE_EOF)
                return updateArchiveFailure(QString::fromUtf8(archive_error_string(reader.get())), name);
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
            return updateArchiveFailure(QString::fromUtf8(archive_error_string(writer.get())), name);
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        return Failure(QString::fromUtf8(archive_error_string(writer.get())));
    if (topFolder.isEmpty())
        return Failure(QStringLiteral("The archive is empty"));
    return {};
}

}  // namespace Platform
