#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"
#include "Orthova_for_Desktop/Services/ServerType.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/CrashReporter/CrashClient.h"

namespace Orthova {

using namespace Platform;

namespace {
const Logger &configureSentryLog() { return appLogger(u"Tracker"); }
}  // namespace

bool AnalyticsTracker::shouldSendCrashEvent(const std::optional<PlatformError> &error) {
    if (!error)
        return true;
    const auto reason = error->userInfo().find(QStringLiteral("reason"));
    if (reason == error->userInfo().end())
        return true;
    const auto *text = std::get_if<nlohmann::json>(&reason->second);
    return !(text && text->is_string() &&
             (text->get<std::string>() == "ConnectionError" || text->get<std::string>() == "TimeoutError"));
}

void AnalyticsTracker::configureSentry() {
    if (queuedOnMainThread([](AnalyticsTracker &self) { self.configureSentry(); }))
        return;
    if (ServerType::fromRawValue(AppGroupDefaults::shared()->serverType()) == ServerType::local) {
        configureSentryLog().info("🔍 %s > disabled for local server", "configureSentry()");
        return;
    }
    if (!m_environment.crashKey) {
        configureSentryLog().info("🔍 %s > no crash-report key configured, the reporter is not started",
                                  "configureSentry()");
        return;
    }
    CrashClientOptions options;
    options.endpoint = m_environment.crashURL;
    options.key = *m_environment.crashKey;
    options.debug = false;
    options.sampleRate = 1;
    options.tracesSampleRate = 1;
    options.profileSessionSampleRate = 1;
    options.attachStacktrace = true;
    options.enableCrashHandler = true;
    options.enableMetricKit = true;
    options.swiftAsyncStacktraces = true;
    options.enableCaptureFailedRequests = false;
    options.enableNetworkTracking = false;
    options.enableSwizzling = false;
    options.enableAppHangTracking = false;
    options.pendingFolder = m_environment.pendingCrashFolder;
    options.beforeSend = [](const CrashEvent &event) { return shouldSendCrashEvent(event.error); };
    const auto reporter = std::dynamic_pointer_cast<ClientCrashReporter>(CrashReporter::shared());
    if (!reporter) {
        configureSentryLog().info("🔍 %s > the installed reporter has no crash client, it is not started",
                                  "configureSentry()");
        return;
    }
    configureSentryLog().info("🔍 %s > configured", "configureSentry()");
    reporter->start(CrashClient::start(std::move(options)));
}

}  // namespace Orthova
