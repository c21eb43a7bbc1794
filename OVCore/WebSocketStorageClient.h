#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace TNNetworking {
class FileSystemAPICacheStorage;
}

namespace OVCore {

// The key-value store of the engine's transport scripts: JSON objects and arrays under text
// keys, one file per key in $XDG_CACHE_HOME/Orthova/<cache name> (a folder only the user can
// enter). Values outlive the process; they never expire.
//
// Keys are encoded before they name a file, so that no two share one: "_" and each character
// a file name may not hold become "_" and two hexadecimal digits; the file storage then names
// the file by a keyed hash of that (see TNNetworking::FileSystemAPICacheStorage), which dropped
// the values it kept under plain names once.
//
// Use it from one thread, one operation at a time (the engine's bridge uses it on the main
// thread).
class WebSocketStorageClient {
public:
    static constexpr const char *defaultCacheName = "OVCoreEngineStorage";

    explicit WebSocketStorageClient(const QString &cacheName = QString::fromLatin1(defaultCacheName));
    ~WebSocketStorageClient();
    WebSocketStorageClient(const WebSocketStorageClient &) = delete;
    WebSocketStorageClient &operator=(const WebSocketStorageClient &) = delete;

    // Stores value under key, replacing what was there. Throws TNNetworking::JSONEncodingError
    // when value is no object or array (or holds what JSON cannot), and stores nothing then.
    void set(const QString &key, const nlohmann::json &value);
    // The value under key; nothing when there is none (or its file cannot be read). Throws
    // Platform::DecodingError when the stored payload is no JSON object or array.
    std::optional<nlohmann::json> get(const QString &key);
    // Removes key's value; a missing key is no error.
    void delete_(const QString &key);
    // Removes every value, then starts a fresh folder, so later values are kept.
    void clear();

    // The folder the values live in.
    QString directoryPath() const;

private:
    void openStorage();

    QString m_cacheName;
    std::unique_ptr<TNNetworking::FileSystemAPICacheStorage> m_storage;
};

}  // namespace OVCore
