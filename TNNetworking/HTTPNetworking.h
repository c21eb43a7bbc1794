#pragma once

#include "Platform/Network/URLResponse.h"
#include "TNNetworking/APICache.h"
#include "TNNetworking/Networking.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace Platform {
class URLSession;
}  // namespace Platform

namespace TNNetworking {

// The HTTP client of the back ends. It answers a cacheable call from its response cache
// while the lifetime allows, sends the rest through the shared URL session, logs each
// exchange, retries after 408 (once the spam check passes) and 429 (after the wait the
// answer asks for), at most three times in a row per call, and stores an answer only once
// it decodes. Lives on the main thread.
class HTTPNetworking final : public Networking {
public:
    // Waits a number of seconds; throws CancellationError when cancelled.
    using Sleeper = std::function<QCoro::Task<void>(double seconds, Platform::CancellationToken token)>;

    static constexpr int maximumSuccessiveRetries = 3;

    // A client without cache.
    explicit HTTPNetworking(QUrl baseURL);
    // With a storage, a cache over it on the wall clock; without, no cache and a default
    // lifetime of 0 whatever is passed.
    HTTPNetworking(QUrl baseURL, std::shared_ptr<APICacheStorage> cacheStorage, CacheTimeToLive defaultTTL);

    // The utility services at the configured "api_url"; cache "TNAPICache".
    static HTTPNetworking &sharedAPI();
    // The AI back end at "web_url"; cache "CorrinAPICache".
    static HTTPNetworking &sharedCorrin();
    // The AI back end's development host at "ai_dev_url"; cache "CorrinExperimentAPICache".
    static HTTPNetworking &sharedCorrinDevelopment();
    // A new client on baseURL with the "TNAPICache" cache.
    static std::unique_ptr<HTTPNetworking> withAPICache(QUrl baseURL);

    const QUrl &baseURL() const { return m_baseURL; }
    CacheTimeToLive defaultTTL() const { return m_defaultTTL; }

    // Replaces the cache; the previous cache's entries stay on disk.
    void enableCache(std::shared_ptr<APICacheStorage> storage, CacheTimeToLive defaultTTL);
    void clearCache();
    // Removes entries inserted more than ttl seconds ago.
    void removeExpiredCache(double ttl);

    using Networking::makeRequest;
    // baseURL with path appended as path components; "Content-Type: application/json" for
    // a body of a POST, PUT or PATCH unless headers name one.
    Platform::URLRequest makeRequest(const QString &path, HTTPMethod method,
                                     const std::optional<Platform::HTTPHeaderFields> &headers,
                                     const std::optional<nlohmann::json> &body) override;
    QCoro::Task<Platform::HTTPHeaderFields> send(EndpointCall call, bool flag,
                                                 Platform::CancellationToken token) override;

    // Writes the exchange to the "HTTP" log: below status 400 at debug level as a private
    // value, from 400 on at error level, public, with the response body.
    void logExchange(const Platform::URLRequest &request, const Platform::HTTPURLResponse &response,
                     const QByteArray &data) const;

    // Seams for tests: how the 429 wait sleeps (default sleepSeconds), and which client runs
    // the spam check (default sharedAPI()).
    void setSleeper(Sleeper sleeper);
    void setSpamCheckClient(HTTPNetworking *client);

private:
    struct RetryBudget {
        int remaining = maximumSuccessiveRetries;
    };

    QCoro::Task<Platform::HTTPHeaderFields> performCall(const EndpointCall &call, Platform::CancellationToken token,
                                                        std::shared_ptr<RetryBudget> budget);
    QCoro::Task<Platform::HTTPHeaderFields> handleFailure(int statusCode, const QByteArray &data,
                                                          std::shared_ptr<const Platform::HTTPURLResponse> response,
                                                          const EndpointCall &call, Platform::CancellationToken token,
                                                          std::shared_ptr<RetryBudget> budget);
    std::optional<CacheTimeToLive> cacheLifetime(const EndpointCall &call) const;

    QUrl m_baseURL;
    std::shared_ptr<APICache> m_cache;
    CacheTimeToLive m_defaultTTL;
    Sleeper m_sleeper;
    HTTPNetworking *m_spamCheckClient = nullptr;
};

}  // namespace TNNetworking
