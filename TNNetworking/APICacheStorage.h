#pragma once

#include "TNNetworking/APICacheEntry.h"

#include <QString>

#include <optional>

namespace TNNetworking {

// Where the response cache keeps its entries. No operation reports failure to the caller;
// an implementation logs its own.
class APICacheStorage {
public:
    virtual ~APICacheStorage() = default;

    // The entry stored under key; nothing when there is none or it cannot be read.
    virtual std::optional<APICacheEntry> read(const QString &key) = 0;
    // Replaces whatever key held.
    virtual void write(const APICacheEntry &entry, const QString &key) = 0;
    virtual void remove(const QString &key) = 0;
};

// A storage that can also forget everything, or everything older than a date.
class APICacheStorageMaintaining : public APICacheStorage {
public:
    virtual void removeAll() = 0;
    // Forgets every entry whose insertedAt is earlier than date (seconds since 2001-01-01).
    virtual void removeExpired(double before) = 0;
};

}  // namespace TNNetworking
