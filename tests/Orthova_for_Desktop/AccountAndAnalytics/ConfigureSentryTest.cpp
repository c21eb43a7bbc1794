#include "TrackerFixture.h"

#include <map>
#include <set>
#include <stdexcept>
#include <thread>

using namespace Orthova;
using namespace Platform;
using namespace std::chrono_literals;
using TestSupport::runToCompletion;

namespace {

using ConfigureSentry = TrackerFixture;

std::vector<nlohmann::json> reportsOf(const TestSupport::ScriptedServer &server) {
    std::vector<nlohmann::json> reports;
    for (const auto &request : server.requests()) {
        if (request.path == "/crash/report")
            reports.push_back(nlohmann::json::parse(request.body));
    }
    return reports;
}

TEST_F(ConfigureSentry, ALocalServerNeverStartsTheReporterButErrorsAreStillLogged) {
    settings().setObject("serverType", "local");
    LogCapture log({.category = "Tracker"});
    const auto tracker = makeTracker();
    tracker->configureSentry();
    EXPECT_TRUE(log.lines().contains("🔍 configureSentry() > disabled for local server"));
    EXPECT_EQ(crashReporter->client(), nullptr);
    tracker->reportAndLogErrorEvent("NoLibraryFolder", "🕶️ Could not get Library folder");
    EXPECT_EQ(log.records().back().level, LogLevel::Error);
    runToCompletion(crashReporter->flush(1s));
    EXPECT_TRUE(reportsOf(server).empty());
}

TEST_F(ConfigureSentry, WithoutAKeyTheReporterDropsCaptures) {
    AnalyticsTracker::Environment environment = this->environment();
    environment.crashKey.reset();
    const auto tracker = std::make_shared<AnalyticsTracker>(environment);
    tracker->configureSentry();
    EXPECT_EQ(crashReporter->client(), nullptr);
    tracker->reportAndLogErrorEvent("Dropped", "not sent");
    EXPECT_TRUE(reportsOf(server).empty());
}

TEST_F(ConfigureSentry, ReportsCarryTheErrorContextAndTimeoutsAreNotSent) {
    LogCapture log({.category = "Tracker"});
    const auto tracker = makeTracker();
    tracker->configureSentry();
    EXPECT_TRUE(log.lines().contains("🔍 configureSentry() > configured"));
    ASSERT_NE(crashReporter->client(), nullptr);

    const auto withReason = [](const char *reason) {
        return PlatformError(QStringLiteral("OVCore.Error"), 1, {{"reason", nlohmann::json(reason)}});
    };
    tracker->reportAndLogError(withReason("TimeoutError"), "📝 timed out");
    tracker->reportAndLogError(withReason("ConnectionError"), "📝 no connection");
    tracker->reportAndLogError(withReason("RateLimited"), "📝 too many");
    tracker->reportAndLogError(std::runtime_error("plain"), "📝 plain", QStringLiteral("trace-1"));
    runToCompletion(crashReporter->flush(5s));

    EXPECT_EQ(log.lines().filter("❌ 📝").size(), 4);
    // Uploads run at once, so reports are found by their summary.
    std::map<std::string, nlohmann::json> reports;
    for (const nlohmann::json &report : reportsOf(server))
        reports[report["contexts"]["Error"]["Summary"]] = report;
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_TRUE(reports.contains("📝 too many"));
    ASSERT_TRUE(reports.contains("📝 plain"));
    EXPECT_EQ(reports["📝 plain"]["contexts"]["Error"]["traceID"], "trace-1");
    EXPECT_EQ(reports["📝 plain"]["error"]["userInfo"]["localizedDescription"], "plain");
}

TEST_F(ConfigureSentry, ReportsFromEightThreadsAllArrive) {
    const auto tracker = makeTracker();
    tracker->configureSentry();
    std::vector<std::thread> threads;
    for (int index = 0; index < 8; ++index) {
        threads.emplace_back([&tracker, index] {
            tracker->reportAndLogError(std::runtime_error("failure " + std::to_string(index)), "📝 parallel");
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return reportsOf(server).size() == 8; }));
    std::set<std::string> errors;
    for (const nlohmann::json &report : reportsOf(server))
        errors.insert(report["error"]["userInfo"]["localizedDescription"]);
    EXPECT_EQ(errors.size(), 8u);
}

TEST_F(ConfigureSentry, DisablingTrackingClosesTheReporter) {
    const auto tracker = makeTracker();
    tracker->configureAmplitude();
    tracker->configureSentry();
    const std::shared_ptr<Platform::AnalyticsClient> closed = tracker->client();
    tracker->disableTracking();
    waitForUploads(closed);
    EXPECT_EQ(crashReporter->client(), nullptr);
    EXPECT_EQ(tracker->client(), nullptr);
    EXPECT_TRUE(tracker->isAmplitudeReady());
    tracker->enableTracking();
    EXPECT_NE(crashReporter->client(), nullptr);
    EXPECT_NE(tracker->client(), nullptr);
}

}  // namespace
