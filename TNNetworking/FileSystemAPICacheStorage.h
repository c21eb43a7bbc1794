#pragma once

#include "TNNetworking/APICacheStorage.h"

#include <QString>

namespace TNNetworking {

// One JSON file per key in $XDG_CACHE_HOME/Orthova/<cache name>. Each file is replaced
// atomically, so a reader sees the old or the new whole entry. Use each object from one
// thread; two objects may share a folder.
class FileSystemAPICacheStorage final : public APICacheStorageMaintaining {
public:
    // Creates the folder; if that fails, the storage exists and its writes fail.
    explicit FileSystemAPICacheStorage(const QString &cacheName);

    // $XDG_CACHE_HOME/Orthova (~/.cache/Orthova when unset).
    static QString cachesFolder();

    const QString &directoryPath() const { return m_directoryPath; }
    // The key's file: "/", "\", "?", "%", "*", "|", '"', "<", ">" and ":" each become "_",
    // then ".json" is added.
    QString filePath(const QString &key) const;

    std::optional<APICacheEntry> read(const QString &key) override;
    void write(const APICacheEntry &entry, const QString &key) override;
    void remove(const QString &key) override;
    // Removes the whole folder; writes then fail until a new storage is made.
    void removeAll() override;
    void removeExpired(double before) override;

private:
    void createDirectoryIfNeeded();

    QString m_directoryPath;
};

}  // namespace TNNetworking
