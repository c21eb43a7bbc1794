#include "TNNetworking/FileSystemAPICacheStorage.h"

#include "Platform/Files/FileReplacement.h"
#include "Platform/Files/PrivateFiles.h"
#include "TNNetworking/impl/NetworkingLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStandardPaths>

using namespace Platform;

namespace TNNetworking {

namespace {
constexpr qsizetype nameSecretSize = 32;

// The user's secret, made on first use.
QByteArray cacheNameSecret() {
    const QString path = FileSystemAPICacheStorage::nameSecretPath();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray secret = file.read(nameSecretSize);
        if (secret.size() == nameSecretSize)
            return secret;
    }
    QByteArray secret(nameSecretSize, Qt::Uninitialized);
    for (char &byte : secret)
        byte = char(QRandomGenerator::system()->bounded(256));
    const Result<void> folder = makePrivateFolder(QFileInfo(path).absolutePath());
    const Result<void> written = folder ? replaceFile(path, secret, privateFilePermissions) : folder;
    if (!written)
        cacheStorageLogger(u"Cache").error("Cache names hold for this run only: %@", written.error().description());
    return secret;
}

// Where a storage notes that its folder holds keyed names only; outside the folder, which
// holds entries alone.
QString keyedNamesMark(const QString &directoryPath) {
    const QFileInfo folder(directoryPath);
    return folder.absolutePath() + QStringLiteral("/.") + folder.fileName() + QStringLiteral(".keyed-names");
}
}  // namespace

FileSystemAPICacheStorage::FileSystemAPICacheStorage(const QString &cacheName)
    : m_directoryPath(cachesFolder() + u'/' + cacheName), m_nameSecret(cacheNameSecret()) {
    createDirectoryIfNeeded();
    dropEntriesNamedOtherwise();
}

QString FileSystemAPICacheStorage::cachesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Orthova");
}

QString FileSystemAPICacheStorage::nameSecretPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Orthova/cache-names.key");
}

QString FileSystemAPICacheStorage::filePath(const QString &key) const {
    const QByteArray name = QMessageAuthenticationCode::hash(key.toUtf8(), m_nameSecret, QCryptographicHash::Sha256);
    return m_directoryPath + u'/' + QString::fromLatin1(name.toHex()) + QStringLiteral(".json");
}

// A cache may be dropped whole: the entries of an older storage, named by the request's plain
// hash, go once, as do their modes.
void FileSystemAPICacheStorage::dropEntriesNamedOtherwise() {
    const QString mark = keyedNamesMark(m_directoryPath);
    if (QFileInfo::exists(mark) || !QFileInfo(m_directoryPath).isDir())
        return;
    QDir folder(m_directoryPath);
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden))
        folder.remove(name);
    if (const Result<void> marked = replaceFile(mark, QByteArray()); !marked)
        cacheStorageLogger(u"Cache").error("Failed to mark the cache's names: %@", marked.error().description());
}

void FileSystemAPICacheStorage::createDirectoryIfNeeded() {
    const QFileInfo info(m_directoryPath);
    // An older folder is made private too; its entries are the storage's own affair.
    if (info.isDir()) {
        (void)makePrivateFolder(cachesFolder());
        (void)makePrivateFolder(m_directoryPath);
        return;
    }
    if (!makePrivateFolder(cachesFolder()) || !makePrivateFolder(m_directoryPath)) {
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
    if (const Platform::Result<void> written =
            Platform::replaceFile(filePath(key), encodeAPICacheEntry(entry), privateFilePermissions);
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
