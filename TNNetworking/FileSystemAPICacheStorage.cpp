#include "TNNetworking/FileSystemAPICacheStorage.h"

#include "Platform/Files/FileReplacement.h"
#include "TNNetworking/impl/NetworkingLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Platform;

namespace TNNetworking {

FileSystemAPICacheStorage::FileSystemAPICacheStorage(const QString &cacheName)
    : m_directoryPath(cachesFolder() + u'/' + cacheName) {
    createDirectoryIfNeeded();
}

QString FileSystemAPICacheStorage::cachesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Orthova");
}

QString FileSystemAPICacheStorage::filePath(const QString &key) const {
    QString name = key;
    for (QChar &character : name) {
        if (QStringView(u"/\\?%*|\"<>:").contains(character))
            character = u'_';
    }
    return m_directoryPath + u'/' + name + QStringLiteral(".json");
}

void FileSystemAPICacheStorage::createDirectoryIfNeeded() {
    const QFileInfo info(m_directoryPath);
    if (info.isDir())
        return;
    if (!QDir().mkpath(m_directoryPath)) {
        const QString reason = info.exists() ? QStringLiteral("a file is in the way of %1").arg(m_directoryPath)
                                             : QStringLiteral("cannot create %1").arg(m_directoryPath);
        cacheStorageLogger(u"Cache").error("Failed to create cache directory: %@", reason);
    }
}

std::optional<APICacheEntry> FileSystemAPICacheStorage::read(const QString &key) {
    QFile file(filePath(key));
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        cacheStorageLogger(u"Cache").error("[APICache] ERROR read key=%s… error=%@", key, file.errorString());
        return std::nullopt;
    }
    return decodeAPICacheEntry(file.readAll());
}

void FileSystemAPICacheStorage::write(const APICacheEntry &entry, const QString &key) {
    // A failed write keeps the previous entry.
    if (const Platform::Result<void> written = Platform::replaceFile(filePath(key), encodeAPICacheEntry(entry));
        !written)
        cacheStorageLogger(u"Cache").error("[APICache] ERROR write key=%s… error=%@", key,
                                           written.error().description());
}

void FileSystemAPICacheStorage::remove(const QString &key) {
    QFile file(filePath(key));
    if (file.exists() && !file.remove())
        cacheStorageLogger(u"Cache").error("[APICache] ERROR remove key=%s… error=%@", loggedKeyPrefix(key),
                                           file.errorString());
}

void FileSystemAPICacheStorage::removeAll() {
    const QFileInfo info(m_directoryPath);
    if (!info.exists() && !info.isSymLink())
        return;
    const bool removed =
        info.isDir() && !info.isSymLink() ? QDir(m_directoryPath).removeRecursively() : QFile::remove(m_directoryPath);
    if (!removed)
        cacheStorageLogger(u"Cache").error("Failed to remove cache files: %@",
                                           QStringLiteral("cannot remove %1").arg(m_directoryPath));
}

void FileSystemAPICacheStorage::removeExpired(double before) {
    const QDir directory(m_directoryPath);
    const QFileInfoList items =
        directory.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &item : items) {
        if (item.suffix() != QStringLiteral("json"))
            continue;
        QFile file(item.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto entry = decodeAPICacheEntry(file.readAll());
        file.close();
        if (!entry || !(entry->insertedAt < before) || !file.exists())
            continue;
        if (!file.remove())
            cacheStorageLogger(u"Cache").error("Failed to remove expired cache file: %@", file.errorString());
    }
}

}  // namespace TNNetworking
