#pragma once

#include "TNNetworking/APICacheStorage.h"

#include <QString>

namespace TNNetworking {

// One JSON file per key in $XDG_CACHE_HOME/Orthova/<cache name> (0600 in 0700 folders). Each
// file is replaced atomically, so a reader sees the old or the new whole entry. A file's name is
// the key's HMAC-SHA256 under a random per-user secret ($XDG_DATA_HOME/Orthova/cache-names.key,
// 0600), so names tell nothing of the requests; entries a storage named otherwise before are
// dropped once. Use each object from one thread; two objects may share a folder.
class FileSystemAPICacheStorage final : public APICacheStorageMaintaining {
public:
    // Creates the folder; if that fails, the storage exists and its writes fail. Without a
    // readable or writable secret the names hold for this run only.
    explicit FileSystemAPICacheStorage(const QString &cacheName);

    // $XDG_CACHE_HOME/Orthova (~/.cache/Orthova when unset).
    static QString cachesFolder();

    const QString &directoryPath() const { return m_directoryPath; }
    // The secret's file.
    static QString nameSecretPath();

    // The key's file: 64 hexadecimal digits of its keyed hash, then ".json".
    QString filePath(const QString &key) const;

    std::optional<APICacheEntry> read(const QString &key) override;
    void write(const APICacheEntry &entry, const QString &key) override;
    void remove(const QString &key) override;
    // Removes the whole folder; writes then fail until a new storage is made.
    void removeAll() override;
    void removeExpired(double before) override;

private:
    void createDirectoryIfNeeded();
    void dropEntriesNamedOtherwise();

    QString m_directoryPath;
    QByteArray m_nameSecret;
};

}  // namespace TNNetworking
