#pragma once

#include "TNNetworking/APICacheStorage.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace TNNetworking {

// Stores answers under a key and judges their freshness against the lifetime given at
// lookup, by the wall reading of TaskClock::shared(). Every lookup reads the storage: there
// is no memory layer. Lifetimes are seconds; one that is not greater than 0 (or not a
// number) touches neither storage nor log.
class APICache {
public:
    explicit APICache(std::shared_ptr<APICacheStorage> storage);

    // The entry when its age is at most ttl; an expired entry is removed.
    std::optional<APICacheEntry> get(const QString &key, double ttl);
    // Stores a new entry stamped with the clock's wall time.
    void set(const QByteArray &payload, const Platform::HTTPHeaderFields &headers, const QString &key, double ttl);
    void remove(const QString &key);
    // Forgets everything when the storage can.
    void removeAll();
    // Forgets entries older than ttl when the storage can.
    void removeExpired(double ttl);

private:
    std::shared_ptr<APICacheStorage> m_storage;
};

}  // namespace TNNetworking
