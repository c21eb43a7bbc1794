#include "Platform/CrashReporter/CrashClient.h"

#include "Platform/CrashReporter/CrashHandler.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Network/URLResponse.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QFile>

namespace Platform {

namespace {
using namespace std::chrono_literals;

nlohmann::json userJson(const std::optional<QString> &userID) {
    return userID ? nlohmann::json{{"id", userID->toStdString()}} : nlohmann::json();
}

nlohmann::json errorJson(const PlatformError &error) {
    nlohmann::json userInfo = nlohmann::json::object();
    for (const auto &[key, value] : error.userInfo()) {
        if (const auto *json = std::get_if<nlohmann::json>(&value))
            userInfo[key.toStdString()] = *json;
        else
            userInfo[key.toStdString()] = describeError(std::get<std::exception_ptr>(value)).toStdString();
    }
    return {{"domain", error.domain().toStdString()}, {"code", error.code()}, {"userInfo", std::move(userInfo)}};
}
}  // namespace

std::shared_ptr<CrashClient> CrashClient::start(CrashClientOptions options) {
    std::shared_ptr<CrashClient> client(new CrashClient(std::move(options)));
    if (client->m_options.enableCrashHandler && !client->m_options.pendingFolder.isEmpty())
        installCrashHandler(client->m_options.pendingFolder);
    // Runs on its own; the client outlives it.
    client->uploadPendingReports();
    return client;
}

CrashClient::CrashClient(CrashClientOptions options)
    : m_options(std::move(options)), m_uploadContext(std::make_unique<QObject>()) {}

CrashClient::~CrashClient() = default;

void CrashClient::setContext(const QString &name, nlohmann::json values) {
    const std::lock_guard lock(m_mutex);
    m_contexts[name.toStdString()] = std::move(values);
}

void CrashClient::setUser(const std::optional<QString> &userID) {
    const std::lock_guard lock(m_mutex);
    m_userID = userID;
}

void CrashClient::captureError(const std::exception &error) {
    CrashEvent event;
    event.error = bridgedPlatformError(error);
    capture(std::move(event));
}

void CrashClient::captureMessage(const QString &message) {
    CrashEvent event;
    event.message = message;
    capture(std::move(event));
}

void CrashClient::capture(CrashEvent event) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        event.contexts = m_contexts;
        event.userID = m_userID;
    }
    if (m_options.beforeSend && !m_options.beforeSend(event))
        return;
    nlohmann::json report{{"contexts", event.contexts},
                          {"user", userJson(event.userID)},
                          {"time", TaskClock::shared()->wallNowMilliseconds()}};
    if (event.error)
        report["error"] = errorJson(*event.error);
    if (event.message)
        report["message"] = event.message->toStdString();
    send(std::move(report));
}

void CrashClient::send(nlohmann::json report) {
    ++m_inFlight;
    // Uploads start on the client's own thread; the report is already counted for flush().
    queueOn(m_uploadContext.get(), [client = shared_from_this(), report = std::move(report)]() mutable {
        [](std::shared_ptr<CrashClient> client, nlohmann::json report) -> QCoro::Task<void> {
            co_await client->post(std::move(report));
            --client->m_inFlight;
        }(client, std::move(report));
    });
}

QCoro::Task<bool> CrashClient::post(nlohmann::json report) {
    URLRequest request(m_options.endpoint.resolved(QUrl(QStringLiteral("crash/report"))));
    request.httpMethod = QStringLiteral("POST");
    request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    request.setValue(m_options.key, QStringLiteral("X-Orthova-Key"));
    request.httpBody = QByteArray::fromStdString(report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    try {
        const URLSession::Result result = co_await URLSession::shared()->data(request);
        const auto *http = dynamic_cast<const HTTPURLResponse *>(result.response.get());
        if (http && http->statusCode() >= 200 && http->statusCode() < 300)
            co_return true;
        platformLogger(u"CrashReporter").error("❌ crash report refused with status %d", http ? http->statusCode() : 0);
    } catch (...) {
        platformLogger(u"CrashReporter")
            .error("❌ crash report not sent: %{public}s", describeError(std::current_exception()));
    }
    co_return false;
}

void CrashClient::close() {
    const std::lock_guard lock(m_mutex);
    m_closed = true;
}

QCoro::Task<void> CrashClient::flush(std::chrono::duration<double> timeout) {
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + std::chrono::duration_cast<std::chrono::nanoseconds>(timeout);
    while (m_inFlight > 0 && clock->now() < deadline) {
        try {
            co_await sleepFor(std::min<std::chrono::nanoseconds>(50ms, deadline - clock->now()));
        } catch (...) {
            co_return;
        }
    }
}

QCoro::Task<int> CrashClient::uploadPendingReports() {
    // Kept alive while the uploads run.
    const std::shared_ptr<CrashClient> self = shared_from_this();
    int sent = 0;
    if (m_options.pendingFolder.isEmpty())
        co_return sent;
    for (const PendingCrashReport &pending : pendingCrashReports(m_options.pendingFolder)) {
        nlohmann::json backtrace = nlohmann::json::array();
        for (const QString &frame : pending.backtrace)
            backtrace.push_back(frame.toStdString());
        nlohmann::json report{{"contexts", nlohmann::json::object()},
                              {"user", nlohmann::json()},
                              {"signal", pending.signal},
                              {"time", pending.time * 1000},
                              {"backtrace", std::move(backtrace)}};
        {
            const std::lock_guard lock(m_mutex);
            report["user"] = userJson(m_userID);
        }
        ++m_inFlight;
        if (co_await post(std::move(report))) {
            QFile::remove(pending.path);
            ++sent;
        }
        --m_inFlight;
    }
    co_return sent;
}

}  // namespace Platform
