#include "TNNetworking/HTTPNetworking.h"

#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/Network/URLSession.h"
#include "TNBase/TaskSleep.h"
#include "TNNetworking/FileSystemAPICacheStorage.h"
#include "TNNetworking/RequestCacheKeyGenerator.h"
#include "TNNetworking/impl/ExchangeLog.h"
#include "TNNetworking/impl/NetworkingLog.h"
#include "TNNetworking/impl/RetryAfter.h"
#include "TNNetworking/impl/SpamCheckEndpoint.h"

using namespace Platform;

namespace TNNetworking {

namespace {

std::unique_ptr<HTTPNetworking> sharedClient(const QString &addressKey, const QString &cacheName) {
    const QUrl baseURL = ServiceAddress::service(*Configuration::shared(), addressKey, QStringLiteral("/"));
    return std::make_unique<HTTPNetworking>(baseURL, std::make_shared<FileSystemAPICacheStorage>(cacheName),
                                            CacheTimeToLive::zero);
}

std::shared_ptr<APICache> wallClockCache(std::shared_ptr<APICacheStorage> storage) {
    return std::make_shared<APICache>(std::move(storage));
}

NetworkingError statusFailure(int statusCode, const QByteArray &data, std::shared_ptr<const HTTPURLResponse> response,
                              std::optional<QString> message) {
    return NetworkingError(NetworkingError::Category::invalidStatusCode, {}, statusCode, std::move(message),
                           std::move(response), data);
}

// Runs a decoder, converting its failure.
void decodeOrThrow(const EndpointCall &call, const QByteArray &body) {
    try {
        call.decodeResponse(body);
    } catch (...) {
        throw networkingError(std::current_exception());
    }
}

}  // namespace

HTTPNetworking::HTTPNetworking(QUrl baseURL) : HTTPNetworking(std::move(baseURL), nullptr, CacheTimeToLive::zero) {}

HTTPNetworking::HTTPNetworking(QUrl baseURL, std::shared_ptr<APICacheStorage> cacheStorage, CacheTimeToLive defaultTTL)
    : m_baseURL(std::move(baseURL)),
      m_cache(cacheStorage ? wallClockCache(std::move(cacheStorage)) : nullptr),
      m_defaultTTL(m_cache ? defaultTTL : CacheTimeToLive::zero),
      m_sleeper(&TNBase::sleepSeconds) {}

HTTPNetworking &HTTPNetworking::sharedAPI() {
    static const auto client = sharedClient(QStringLiteral("api_url"), QStringLiteral("TNAPICache"));
    return *client;
}

HTTPNetworking &HTTPNetworking::sharedCorrin() {
    static const auto client = sharedClient(QStringLiteral("web_url"), QStringLiteral("CorrinAPICache"));
    return *client;
}

HTTPNetworking &HTTPNetworking::sharedCorrinDevelopment() {
    static const auto client = sharedClient(QStringLiteral("ai_dev_url"), QStringLiteral("CorrinExperimentAPICache"));
    return *client;
}

std::unique_ptr<HTTPNetworking> HTTPNetworking::withAPICache(QUrl baseURL) {
    return std::make_unique<HTTPNetworking>(std::move(baseURL),
                                            std::make_shared<FileSystemAPICacheStorage>(QStringLiteral("TNAPICache")),
                                            CacheTimeToLive::zero);
}

void HTTPNetworking::enableCache(std::shared_ptr<APICacheStorage> storage, CacheTimeToLive defaultTTL) {
    m_cache = wallClockCache(std::move(storage));
    m_defaultTTL = defaultTTL;
}

void HTTPNetworking::clearCache() {
    if (m_cache)
        m_cache->removeAll();
}

void HTTPNetworking::removeExpiredCache(double ttl) {
    if (m_cache && ttl > 0)
        m_cache->removeExpired(ttl);
}

void HTTPNetworking::setSleeper(Sleeper sleeper) { m_sleeper = std::move(sleeper); }

void HTTPNetworking::setSpamCheckClient(HTTPNetworking *client) { m_spamCheckClient = client; }

URLRequest HTTPNetworking::makeRequest(const QString &path, HTTPMethod method,
                                       const std::optional<HTTPHeaderFields> &headers,
                                       const std::optional<nlohmann::json> &body) {
    QString basePath = m_baseURL.path(QUrl::FullyEncoded);
    if (!basePath.endsWith(u'/'))
        basePath += u'/';
    QUrl url = m_baseURL;
    url.setPath(basePath + QString::fromLatin1(QUrl::toPercentEncoding(path, "/!$&'()*+,;=:@")), QUrl::TolerantMode);

    URLRequest request(url);
    request.httpMethod = method.rawValue();

    HTTPHeaderFields fields;
    if (body && (method == HTTPMethod::post || method == HTTPMethod::put || method == HTTPMethod::patch))
        fields[QStringLiteral("Content-Type")] = QStringLiteral("application/json");
    if (headers) {
        for (const auto &[name, value] : *headers)
            fields[name] = value;
    }
    for (const auto &[name, value] : fields)
        request.setValue(value, name);

    if (body) {
        try {
            request.httpBody = encodeJSON(*body);
        } catch (...) {
            throw encodingFailure(std::current_exception());
        }
    }
    return request;
}

QCoro::Task<HTTPHeaderFields> HTTPNetworking::send(EndpointCall call, bool, CancellationToken token) {
    co_return co_await performCall(call, std::move(token), std::make_shared<RetryBudget>());
}

std::optional<CacheTimeToLive> HTTPNetworking::cacheLifetime(const EndpointCall &call) const {
    if (!call.isCacheable)
        return std::nullopt;
    const CacheTimeToLive lifetime = call.cacheTTL.value_or(m_defaultTTL);
    if (!(lifetime.seconds > 0))
        return std::nullopt;
    return lifetime;
}

QCoro::Task<HTTPHeaderFields> HTTPNetworking::performCall(const EndpointCall &call, CancellationToken token,
                                                          std::shared_ptr<RetryBudget> budget) {
    URLRequest request;
    try {
        request = co_await call.makeURLRequest(*this);
    } catch (...) {
        throw networkingError(std::current_exception());
    }

    const std::optional<CacheTimeToLive> lifetime = cacheLifetime(call);
    const QString key = lifetime ? RequestCacheKeyGenerator::key(request) : QString();
    if (lifetime && m_cache) {
        if (auto entry = m_cache->get(key, lifetime->seconds)) {
            decodeOrThrow(call, entry->payload);
            co_return std::move(entry->headers);
        }
    }

    URLSession::Result result;
    try {
        result = co_await URLSession::shared()->data(request, token);
    } catch (...) {
        throw networkingError(std::current_exception());
    }
    auto response = std::dynamic_pointer_cast<const HTTPURLResponse>(result.response);
    if (!response)
        throw NetworkingError(NetworkingError::Category::invalidResponse, {}, std::nullopt, std::nullopt,
                              result.response, result.data);

    logExchange(request, *response, result.data);
    const int status = response->statusCode();
    if (status < 200 || status > 299)
        co_return co_await handleFailure(status, result.data, response, call, token, budget);

    // Stored only once it decodes, so an answer the caller cannot use is not served again.
    decodeOrThrow(call, result.data);
    if (lifetime && m_cache)
        m_cache->set(result.data, response->allHeaderFields(), key, lifetime->seconds);
    co_return response->allHeaderFields();
}

QCoro::Task<HTTPHeaderFields> HTTPNetworking::handleFailure(int statusCode, const QByteArray &data,
                                                            std::shared_ptr<const HTTPURLResponse> response,
                                                            const EndpointCall &call, CancellationToken token,
                                                            std::shared_ptr<RetryBudget> budget) {
    switch (statusCode) {
    case 401:
    case 403:
    case 720:
        throw statusFailure(statusCode, data, response, QStringLiteral("Auth failed"));
    case 404:
        throw statusFailure(statusCode, data, response, QStringLiteral("Resource not found"));
    case 712:
        throw statusFailure(statusCode, data, response, QStringLiteral("Custom error code"));
    case 408: {
        const auto timeout = statusFailure(statusCode, data, response, QStringLiteral("Request timeout"));
        if (budget->remaining == 0)
            throw timeout;
        --budget->remaining;
        HTTPNetworking &spamCheckClient = m_spamCheckClient ? *m_spamCheckClient : sharedAPI();
        std::optional<EmptyResponse> ignored;
        bool passed = true;
        try {
            co_await spamCheckClient.performCall(makeEndpointCall(SpamCheckEndpoint{call.platform}, ignored), token,
                                                 budget);
        } catch (const NetworkingError &) {
            passed = false;
        }
        if (!passed)
            throw timeout;
        co_return co_await performCall(call, token, budget);
    }
    case 429: {
        if (budget->remaining == 0)
            throw statusFailure(statusCode, data, response, std::nullopt);
        --budget->remaining;
        try {
            co_await m_sleeper(retryAfterSeconds(response->value(QStringLiteral("retry-after"))), token);
        } catch (const CancellationError &) {
            // The retry follows at once; its send sees the cancelled token.
        }
        co_return co_await performCall(call, token, budget);
    }
    default:
        throw statusFailure(statusCode, data, response, QStringLiteral("Unexpected code"));
    }
}

void HTTPNetworking::logExchange(const URLRequest &request, const HTTPURLResponse &response,
                                 const QByteArray &data) const {
    const QString text = exchangeLogText(request, response, data);
    if (response.statusCode() < 400)
        networkingLogger(u"HTTP").debug("%s", text);
    else
        networkingLogger(u"HTTP").error("%{public}s", text);
}

}  // namespace TNNetworking
