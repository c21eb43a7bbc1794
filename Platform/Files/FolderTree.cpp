#include "Platform/Files/FolderTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Platform {

namespace {
std::filesystem::path folderTreePath(const QString &path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString folderTreeFailure(const char *what, const QString &path, const std::error_code &error) {
    return QStringLiteral("%1 %2: %3").arg(QLatin1String(what), path, QString::fromStdString(error.message()));
}
}  // namespace

QString errnoDescription() { return QString::fromLocal8Bit(std::strerror(errno)); }

Result<void> copyFolderTree(const QString &source, const QString &target) {
    std::error_code error;
    const std::filesystem::path from = folderTreePath(source);
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(from, error)))
        return Failure(QStringLiteral("Could not copy %1: not a folder").arg(source));
    std::filesystem::copy(from, folderTreePath(target),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                          error);
    if (error)
        return Failure(folderTreeFailure("Could not copy", source, error));
    return {};
}

Result<void> removeFolderTree(const QString &path) {
    std::error_code error;
    std::filesystem::remove_all(folderTreePath(path), error);
    if (error)
        return Failure(folderTreeFailure("Could not remove", path, error));
    return {};
}

}  // namespace Platform
