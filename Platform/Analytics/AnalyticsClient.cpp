#include "Platform/Analytics/AnalyticsClient.h"

#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Network/URLResponse.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <QUuid>

namespace Platform {

namespace {
const QString deviceIdKey = QStringLiteral("analyticsDeviceID");

nlohmann::ordered_json text(const std::optional<QString> &value) {
    return value ? nlohmann::ordered_json(value->toStdString()) : nlohmann::ordered_json();
}

// Whether an upload that got status may succeed when tried again.
bool isWorthRetrying(int status) { return status == 408 || status == 429 || status >= 500; }
}  // namespace

// Whether one batch was taken; a failure is logged.
QCoro::Task<bool> uploadBatch(const AnalyticsClientConfiguration &configuration, QByteArray body) {
    URLRequest request(configuration.serverURL.resolved(QUrl(QStringLiteral("analytics/batch"))));
    request.httpMethod = QStringLiteral("POST");
    request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    request.setValue(configuration.apiKey, QStringLiteral("X-Orthova-Key"));
    request.httpBody = std::move(body);
    QString failure;
    for (int attempt = 0; attempt <= configuration.flushMaxRetries; ++attempt) {
        if (attempt > 0) {
            try {
                co_await sleepFor(configuration.retryDelay * attempt);
            } catch (...) {}
        }
        try {
            const URLSession::Result result = co_await URLSession::shared()->data(request);
            const auto *http = dynamic_cast<const HTTPURLResponse *>(result.response.get());
            const int status = http ? http->statusCode() : 0;
            if (status >= 200 && status < 300)
                co_return true;
            failure = QStringLiteral("status %1").arg(status);
            if (!isWorthRetrying(status))
                break;
        } catch (...) {
            failure = describeError(std::current_exception());
        }
    }
    platformLogger(u"Analytics").error("❌ upload of analytics items dropped: %{public}s", failure);
    co_return false;
}

// Sends the client's batches one after another, so they arrive in the order they were made.
QCoro::Task<void> uploadBatches(std::shared_ptr<AnalyticsClient> client) {
    while (!client->m_batches.empty()) {
        co_await uploadBatch(client->m_configuration, client->m_batches.front());
        client->m_batches.pop_front();
    }
}

std::shared_ptr<AnalyticsClient> AnalyticsClient::make(AnalyticsClientConfiguration configuration) {
    return std::shared_ptr<AnalyticsClient>(new AnalyticsClient(std::move(configuration)));
}

AnalyticsClient::AnalyticsClient(AnalyticsClientConfiguration configuration)
    : m_configuration(std::move(configuration)),
      m_sessionId(TaskClock::shared()->wallNowMilliseconds()),
      m_lastItemTime(m_sessionId) {
    std::optional<QString> stored =
        m_configuration.storage ? m_configuration.storage->stringForKey(deviceIdKey) : std::nullopt;
    if (!stored || stored->size() < m_configuration.minIdLength) {
        stored = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (m_configuration.storage)
            m_configuration.storage->setObject(deviceIdKey, *stored);
    }
    m_deviceId = *stored;
}

AnalyticsClient::~AnalyticsClient() = default;

void AnalyticsClient::track(const QString &name, nlohmann::ordered_json properties) {
    enqueue({{"type", "event"}, {"name", name.toStdString()}, {"properties", std::move(properties)}});
}

void AnalyticsClient::identify(const AnalyticsIdentify &identify) {
    nlohmann::ordered_json unset = nlohmann::ordered_json::array();
    for (const QString &key : identify.unset)
        unset.push_back(key.toStdString());
    enqueue({{"type", "identify"}, {"set", identify.set}, {"unset", std::move(unset)}});
}

void AnalyticsClient::setUserId(const std::optional<QString> &userId) {
    if (userId && userId->size() < m_configuration.minIdLength)
        return;
    m_userId = userId;
}

void AnalyticsClient::setDeviceId(const QString &deviceId) {
    if (deviceId.size() >= m_configuration.minIdLength)
        m_deviceId = deviceId;
}

void AnalyticsClient::enqueue(nlohmann::ordered_json item) {
    if (m_closed || m_configuration.optOut)
        return;
    const qint64 now = TaskClock::shared()->wallNowMilliseconds();
    if (now - m_lastItemTime > m_configuration.minTimeBetweenSessions.count())
        m_sessionId = now;
    m_lastItemTime = now;
    item["userId"] = text(m_userId);
    item["deviceId"] = m_deviceId.toStdString();
    item["sessionId"] = m_sessionId;
    item["time"] = now;
    m_queue.push_back(std::move(item));
    if (qsizetype(m_queue.size()) >= m_configuration.flushQueueSize) {
        flush();
    } else if (!m_flushScheduled) {
        m_flushScheduled = true;
        TaskClock::shared()->schedule(m_configuration.flushInterval, this, [this] {
            m_flushScheduled = false;
            flush();
        });
    }
}

void AnalyticsClient::flush() {
    if (m_queue.empty())
        return;
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (nlohmann::ordered_json &item : m_queue)
        items.push_back(std::move(item));
    m_queue.clear();
    const nlohmann::ordered_json body{{"items", std::move(items)}};
    m_batches.push_back(
        QByteArray::fromStdString(body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
    // The uploader runs on its own and keeps the client alive until it ends.
    if (m_batches.size() == 1)
        uploadBatches(shared_from_this());
}

void AnalyticsClient::close() {
    if (m_configuration.flushEventsOnClose)
        flush();
    m_closed = true;
}

}  // namespace Platform

#include "moc_AnalyticsClient.cpp"
