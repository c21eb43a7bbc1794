#pragma once

#include "Platform/Json/Json.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class UserDefaults;

// How an AnalyticsClient is made. The defaults are the product's settings.
struct AnalyticsClientConfiguration {
    // Sent with every upload; the client is not made without one.
    QString apiKey;
    // The service root; uploads go to serverURL + "analytics/batch".
    QUrl serverURL;
    // An upload starts once this many items are queued, or flushInterval after the first.
    int flushQueueSize = 30;
    std::chrono::milliseconds flushInterval{30000};
    // Failed uploads are tried again this often, then dropped (logged).
    int flushMaxRetries = 6;
    std::chrono::milliseconds retryDelay{1000};
    // A new session starts after this long without items.
    std::chrono::milliseconds minTimeBetweenSessions{300000};
    // User and device ids shorter than this are ignored.
    int minIdLength = 1;
    bool optOut = false;
    bool flushEventsOnClose = true;
    // Facts left out of every item ("ip_address", "idfv"); this client collects neither.
    QStringList disabledTrackingOptions;
    // Where a generated device id is kept ("analyticsDeviceID"); none keeps it in memory.
    UserDefaults *storage = nullptr;
};

// User properties to set (in order) and to unset.
struct AnalyticsIdentify {
    nlohmann::ordered_json set = nlohmann::ordered_json::object();
    QStringList unset;

    void setValue(const QString &key, nlohmann::ordered_json value) { set[key.toStdString()] = std::move(value); }
    void unsetValue(const QString &key) { unset.append(key); }
};

// Our usage-analytics client: queues events and identify operations and posts them in
// batches ({"items": [...]}, the key in the header "X-Orthova-Key") to the analytics
// service. Uploads never block the caller. Main thread only.
class AnalyticsClient : public QObject, public std::enable_shared_from_this<AnalyticsClient> {
    Q_OBJECT

public:
    static std::shared_ptr<AnalyticsClient> make(AnalyticsClientConfiguration configuration);
    ~AnalyticsClient() override;

    // Queues an event with its properties (an object, order kept).
    void track(const QString &name, nlohmann::ordered_json properties);
    void identify(const AnalyticsIdentify &identify);

    std::optional<QString> userId() const { return m_userId; }
    void setUserId(const std::optional<QString> &userId);
    QString deviceId() const { return m_deviceId; }
    void setDeviceId(const QString &deviceId);
    // The current session's start in milliseconds since 1970.
    qint64 sessionId() const { return m_sessionId; }

    // Starts uploading everything queued now.
    void flush();
    // Flushes (when so configured); later items are dropped.
    void close();

    // Items not yet handed to an upload.
    qsizetype queuedCount() const { return qsizetype(m_queue.size()); }
    // Batches handed to the uploader and not yet finished; they leave one at a time, in order.
    int uploadsInFlight() const { return int(m_batches.size()); }

private:
    explicit AnalyticsClient(AnalyticsClientConfiguration configuration);

    void enqueue(nlohmann::ordered_json item);
    friend QCoro::Task<void> uploadBatches(std::shared_ptr<AnalyticsClient> client);

    AnalyticsClientConfiguration m_configuration;
    std::vector<nlohmann::ordered_json> m_queue;
    std::optional<QString> m_userId;
    QString m_deviceId;
    qint64 m_sessionId = 0;
    qint64 m_lastItemTime = 0;
    bool m_flushScheduled = false;
    bool m_closed = false;
    // The batch at the front is being uploaded.
    std::deque<QByteArray> m_batches;
};

}  // namespace Platform
