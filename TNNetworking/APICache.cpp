#include "TNNetworking/APICache.h"

#include "Platform/Tasks/TaskClock.h"
#include "TNNetworking/ReferenceDate.h"
#include "TNNetworking/impl/NetworkingLog.h"

#include <cmath>
#include <cstdint>
#include <limits>

using namespace Platform;

namespace TNNetworking {

namespace {

// Seconds for the log: truncated toward zero; a value that fits no 64-bit integer (only
// from a damaged entry or a huge lifetime) is clamped, and not-a-number prints as 0.
std::int64_t wholeSeconds(double seconds) {
    if (std::isnan(seconds))
        return 0;
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (seconds >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (seconds < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(seconds);
}

// Seconds since the reference date, the unit of the entries' insertedAt.
double now() { return timeIntervalSinceReferenceDate(TaskClock::shared()->wallNow()); }
}  // namespace

APICache::APICache(std::shared_ptr<APICacheStorage> storage) : m_storage(std::move(storage)) {}

std::optional<APICacheEntry> APICache::get(const QString &key, double ttl) {
    if (!(ttl > 0))
        return std::nullopt;
    auto entry = m_storage->read(key);
    if (!entry) {
        networkingLogger(u"Cache").info("[APICache] MISS(key not found) key=%s… ttl=%lds", loggedKeyPrefix(key),
                                        wholeSeconds(ttl));
        return std::nullopt;
    }
    const double age = now() - entry->insertedAt;
    if (ttl >= age) {
        networkingLogger(u"Cache").info("[APICache] HIT key=%s… age=%lds ttl=%lds", loggedKeyPrefix(key),
                                        wholeSeconds(age), wholeSeconds(ttl));
        return entry;
    }
    networkingLogger(u"Cache").info("[APICache] EXPIRED key=%s… age=%lds ttl=%lds -> removing", loggedKeyPrefix(key),
                                    wholeSeconds(age), wholeSeconds(ttl));
    m_storage->remove(key);
    return std::nullopt;
}

void APICache::set(const QByteArray &payload, const HTTPHeaderFields &headers, const QString &key, double ttl) {
    if (!(ttl > 0))
        return;
    m_storage->write(APICacheEntry{now(), payload, headers}, key);
    networkingLogger(u"Cache").info("[APICache] SAVE key=%s… size=%ldB ttl=%lds", loggedKeyPrefix(key),
                                    std::int64_t(payload.size()), wholeSeconds(ttl));
}

void APICache::remove(const QString &key) { m_storage->remove(key); }

void APICache::removeAll() {
    if (auto *maintaining = dynamic_cast<APICacheStorageMaintaining *>(m_storage.get()))
        maintaining->removeAll();
}

void APICache::removeExpired(double ttl) {
    if (!(ttl > 0))
        return;
    if (auto *maintaining = dynamic_cast<APICacheStorageMaintaining *>(m_storage.get()))
        maintaining->removeExpired(now() - ttl);
}

}  // namespace TNNetworking
