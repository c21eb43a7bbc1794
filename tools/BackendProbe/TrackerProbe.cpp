#include "TrackerProbe.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"
#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/CrashReporter/CrashClient.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/Sleep.h"
#include "ProbeOutput.h"

#include <csignal>
#include <stdexcept>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;

namespace {

// The tracker and crash reporter as the program installs them.
std::shared_ptr<AnalyticsTracker> installTracker() {
    CrashReporter::slot().exchange(std::make_shared<ClientCrashReporter>());
    auto tracker = std::make_shared<AnalyticsTracker>(AnalyticsTracker::Environment::running());
    Tracker::slot().exchange(tracker);
    return tracker;
}

std::shared_ptr<CrashClient> startedCrashClient(AnalyticsTracker &tracker) {
    tracker.configureSentry();
    const auto reporter = std::dynamic_pointer_cast<ClientCrashReporter>(CrashReporter::shared());
    std::shared_ptr<CrashClient> client = reporter ? reporter->client() : nullptr;
    if (!client)
        throw std::runtime_error("the crash reporter did not start: is crash_key configured?");
    return client;
}

QCoro::Task<void> events() {
    const std::shared_ptr<AnalyticsTracker> tracker = installTracker();
    tracker->trackAmplitudeEvent(TrackerEvent::launched_app, TrackerContext::lifecycle);
    tracker->configureAmplitude();
    const std::shared_ptr<AnalyticsClient> client = tracker->client();
    if (!client)
        throw std::runtime_error("the analytics client was not created: is analytics_key configured?");
    tracker->trackAmplitudeEvent(TrackerEvent::opened_editor, TrackerContext::editor);
    tracker->trackAmplitudeEvent(TrackerEvent::terminated_app, TrackerContext::lifecycle);
    client->flush();
    for (int wait = 0; wait < 200 && client->uploadsInFlight() > 0; ++wait)
        co_await sleepFor(50ms);
    if (client->uploadsInFlight() > 0)
        throw std::runtime_error("the analytics upload did not finish");
    print(QStringLiteral("sent: launched_app, opened_editor, terminated_app"));
}

QCoro::Task<void> report() {
    const std::shared_ptr<AnalyticsTracker> tracker = installTracker();
    const std::shared_ptr<CrashClient> client = startedCrashClient(*tracker);
    const QString summary = QStringLiteral("🔍 backend-probe report");
    tracker->reportAndLogError(
        PlatformError(QStringLiteral("BackendProbe"), 1,
                      {{PlatformError::localizedDescriptionKey, nlohmann::json("a probe of the crash reporter")}}),
        summary, std::nullopt, std::nullopt, Tracker::CallerLocation(QStringLiteral("report()")));
    co_await client->flush(10s);
    if (client->reportsInFlight() > 0)
        throw std::runtime_error("the report was not answered in time");
    print(QStringLiteral("reported: ") + summary);
}

QCoro::Task<void> upload() {
    const std::shared_ptr<AnalyticsTracker> tracker = installTracker();
    const std::shared_ptr<CrashClient> client = startedCrashClient(*tracker);
    co_await client->flush(10s);
    print(QStringLiteral("pending reports uploaded"));
}

}  // namespace

QCoro::Task<void> probeTracker(const QString &subcommand) {
    if (subcommand == u"events")
        return events();
    if (subcommand == u"report")
        return report();
    if (subcommand == u"upload")
        return upload();
    if (subcommand == u"segv") {
        const std::shared_ptr<AnalyticsTracker> tracker = installTracker();
        startedCrashClient(*tracker);
        std::raise(SIGSEGV);
    }
    const std::shared_ptr<SystemInfoHelper> system = SystemInfoHelper::shared();
    print(QStringLiteral("osName: ") + system->osName());
    print(QStringLiteral("osArch: ") + system->osArchitecture());
    print(QStringLiteral("osVersion: ") + system->osVersion());
    print(QStringLiteral("appVersion: ") + system->appVersion());
    return []() -> QCoro::Task<void> { co_return; }();
}
