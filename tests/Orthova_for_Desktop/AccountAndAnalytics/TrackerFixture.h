#pragma once

#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/CrashReporter/CrashClient.h"
#include "Platform/Json/Json.h"
#include "Platform/Screens/Simulated/SimulatedScreens.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "support/LogCapture.h"
#include "support/RunTask.h"
#include "support/ScriptedServer.h"

#include <gtest/gtest.h>

// A signed-in account (user 42 unless a test sets another).
class SignedInStore : public Orthova::UserAccountStore {
public:
    QCoro::Task<bool> loadToken() override { co_return true; }
    std::optional<QString> token() const override { return QStringLiteral("token"); }
    std::optional<QString> username() const override { return QStringLiteral("ada"); }
    std::optional<qint64> userId() const override { return id; }
    bool isLoggedIn() const override { return true; }
    void setCredentials(const QString &, const QString &, qint64) override {}
    void clearCredentials() override {}
    std::optional<qint64> id = 42;
};

// A tracker over scripted analytics and crash services, with fixed system facts (Debian 12 on
// x86_64, version 3.0), two simulated screens and a simulated desktop that trusts the process
// installed in their slots, and a settings suite of the run's own.
class TrackerFixture : public testing::Test {
protected:
    TrackerFixture() {
        server.script("/analytics/batch", {{200, {}, "{}"}});
        server.script("/crash/report", {{200, {}, "{}"}});
        for (const char *key : {"serverType", "debugDisableAmplitude", "sentOneTimeAmplitudeEvents",
                                "showFloatingWidget", "firstUse", "lastUse", "motherTongue", "latestAppVersion"})
            settings().removeObject(QString::fromLatin1(key));
    }

    static Platform::UserDefaults &settings() { return Orthova::AppGroupDefaults::shared()->defaults(); }

    Orthova::AnalyticsTracker::Environment environment() {
        Orthova::AnalyticsTracker::Environment environment;
        environment.analyticsKey = QStringLiteral("analytics-key");
        environment.analyticsURL = server.baseURL();
        environment.crashKey = QStringLiteral("crash-key");
        environment.crashURL = server.baseURL();
        environment.isMacOS26OrLater = [] { return false; };
        environment.languageModelAvailability = [] { return Platform::SystemLanguageModel::Availability{true, {}}; };
        environment.uploadRetryDelay = std::chrono::milliseconds(1);
        return environment;
    }

    std::shared_ptr<Orthova::AnalyticsTracker> makeTracker() {
        return trackers.emplace_back(std::make_shared<Orthova::AnalyticsTracker>(environment()));
    }
    // Uploads and reports still on their way would outlive the test.
    void TearDown() override {
        for (const auto &tracker : trackers)
            waitForUploads(tracker->client());
        trackers.clear();
        if (const auto client = crashReporter->client()) {
            EXPECT_TRUE(TestSupport::waitUntil([&] { return client->reportsInFlight() == 0; }));
        }
    }
    static void waitForUploads(const std::shared_ptr<Platform::AnalyticsClient> &client) {
        if (client) {
            EXPECT_TRUE(TestSupport::waitUntil([&] { return client->uploadsInFlight() == 0; }));
        }
    }

    // Every item uploaded so far of type ("event" or "identify"), after the client's queue left.
    std::vector<nlohmann::json> sent(Orthova::AnalyticsTracker &tracker, const std::string &type = "event") {
        if (const auto client = tracker.client()) {
            client->flush();
            EXPECT_TRUE(TestSupport::waitUntil([&] { return client->uploadsInFlight() == 0; }));
        }
        std::vector<nlohmann::json> items;
        for (const auto &request : server.requests()) {
            if (request.path != "/analytics/batch")
                continue;
            const nlohmann::json batch = nlohmann::json::parse(request.body);
            for (const nlohmann::json &item : batch.at("items")) {
                if (item.at("type") == type)
                    items.push_back(item);
            }
        }
        return items;
    }

    std::vector<std::string> sentNames(Orthova::AnalyticsTracker &tracker) {
        std::vector<std::string> names;
        for (const nlohmann::json &item : sent(tracker))
            names.push_back(item.at("name"));
        return names;
    }

    TestSupport::ScriptedServer server;
    std::vector<std::shared_ptr<Orthova::AnalyticsTracker>> trackers;
    std::shared_ptr<Orthova::ClientCrashReporter> crashReporter = std::make_shared<Orthova::ClientCrashReporter>();
    Platform::ScopedService<Orthova::CrashReporter> installedReporter{Orthova::CrashReporter::slot(), crashReporter};
    std::shared_ptr<Orthova::SystemInfoHelper> systemInfo =
        std::make_shared<Orthova::SystemInfoHelper>(Orthova::SystemInfoSource{
            [](const QString &path) -> std::optional<QByteArray> {
                if (path == "/etc/os-release")
                    return QByteArray("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n");
                if (path == "/etc/machine-id")
                    return QByteArray("0123456789abcdef\n");
                return std::nullopt;
            },
            [] { return QStringLiteral("6.1.0-18-amd64"); },
            [] { return QStringLiteral("x86_64"); },
            [] { return QStringLiteral("3.0"); },
        });
    Platform::ScopedService<Orthova::SystemInfoHelper> installedSystemInfo{Orthova::SystemInfoHelper::slot(),
                                                                           systemInfo};
    Platform::ScopedService<Platform::ScreenSource> installedScreens{
        Platform::ScreenSource::slot(),
        Platform::SimulatedScreens::withGeometries({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)})};
    // Trusted unless a test says otherwise.
    Platform::ScopedService<Platform::AXBackend> installedDesktop{Platform::AXBackend::slot(),
                                                                  Platform::SimulatedDesktop::create()};
};
