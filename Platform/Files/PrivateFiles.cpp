#include "Platform/Files/PrivateFiles.h"

#include "Platform/Files/FolderTree.h"

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/stat.h>
#include <cerrno>

namespace Platform {

namespace {
Result<void> privateTree(const QByteArray &path) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return errno == ENOENT ? Result<void>() : Result<void>(Failure(errnoDescription()));
    if (S_ISLNK(status.st_mode))
        return {};
    const mode_t wanted = S_ISDIR(status.st_mode) ? S_IRWXU : (status.st_mode & S_IRWXU);
    if ((status.st_mode & 07777) != wanted && ::chmod(path.constData(), wanted) != 0)
        return Failure(QStringLiteral("%1: %2").arg(QFile::decodeName(path), errnoDescription()));
    if (!S_ISDIR(status.st_mode))
        return {};
    DIR *folder = ::opendir(path.constData());
    if (!folder)
        return Failure(QStringLiteral("%1: %2").arg(QFile::decodeName(path), errnoDescription()));
    Result<void> result;
    while (const dirent *entry = ::readdir(folder)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (Result<void> child = privateTree(path + '/' + name); !child && result)
            result = std::move(child);
    }
    ::closedir(folder);
    return result;
}
}  // namespace

Result<void> makePrivateFolder(const QString &path) {
    if (!QDir().mkpath(path))
        return Failure(QStringLiteral("cannot make %1").arg(path));
    if (::chmod(QFile::encodeName(path).constData(), S_IRWXU) != 0)
        return Failure(QStringLiteral("%1: %2").arg(path, errnoDescription()));
    return {};
}

Result<void> makeTreePrivate(const QString &path) { return privateTree(QFile::encodeName(path)); }

}  // namespace Platform
