#pragma once

#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Platform {

// One report as it is about to leave: the scope's contexts and user, and the error (as a
// PlatformError) or the message.
struct CrashEvent {
    nlohmann::json contexts = nlohmann::json::object();
    std::optional<QString> userID;
    std::optional<PlatformError> error;
    std::optional<QString> message;
};

// How a CrashClient is started. Options without a counterpart here (sample rates other than
// 1, profiling, performance and asynchronous-trace reports) are recorded and have no effect.
struct CrashClientOptions {
    // The service root; reports go to endpoint + "crash/report".
    QUrl endpoint;
    // Sent with every report; the client is not started without one.
    QString key;
    bool debug = false;
    double sampleRate = 1;
    double tracesSampleRate = 1;
    double profileSessionSampleRate = 1;
    bool attachStacktrace = true;
    // Writes a pending report when the process crashes (see CrashHandler.h).
    bool enableCrashHandler = true;
    bool enableMetricKit = true;
    bool swiftAsyncStacktraces = true;
    bool enableCaptureFailedRequests = false;
    bool enableNetworkTracking = false;
    bool enableSwizzling = false;
    bool enableAppHangTracking = false;
    // Where the crash handler leaves its reports; they are uploaded when the client starts.
    QString pendingFolder;
    // Runs before each report is sent; false drops it.
    std::function<bool(const CrashEvent &event)> beforeSend;
};

// Our crash-report client: a process-wide scope of named contexts and a user, captures of
// errors and messages, each POSTed as one JSON object ({"contexts", "user", "error" or
// "message", "time"}; the key in the header "X-Orthova-Key") to the crash-report service.
// Any thread; uploads run on the thread that started the client, which runs an event loop.
class CrashClient : public std::enable_shared_from_this<CrashClient> {
public:
    // Made on the uploading thread. Installs the crash handler when asked and starts sending
    // the pending reports.
    static std::shared_ptr<CrashClient> start(CrashClientOptions options);
    ~CrashClient();

    const CrashClientOptions &options() const { return m_options; }

    void setContext(const QString &name, nlohmann::json values);
    void setUser(const std::optional<QString> &userID);
    void captureError(const std::exception &error);
    void captureMessage(const QString &message);
    // Later captures are dropped.
    void close();
    // Waits at most timeout until every report captured so far has been answered.
    QCoro::Task<void> flush(std::chrono::duration<double> timeout);
    // Sends the crash handler's pending reports, each removed once the service took it;
    // the number sent.
    QCoro::Task<int> uploadPendingReports();

    // Reports (pending ones included) handed to the service and not yet answered.
    int reportsInFlight() const { return m_inFlight; }

private:
    explicit CrashClient(CrashClientOptions options);

    void capture(CrashEvent event);
    void send(nlohmann::json report);
    QCoro::Task<bool> post(nlohmann::json report);

    CrashClientOptions m_options;
    std::unique_ptr<QObject> m_uploadContext;
    mutable std::mutex m_mutex;
    nlohmann::json m_contexts = nlohmann::json::object();
    std::optional<QString> m_userID;
    bool m_closed = false;
    std::atomic<int> m_inFlight = 0;
};

}  // namespace Platform
