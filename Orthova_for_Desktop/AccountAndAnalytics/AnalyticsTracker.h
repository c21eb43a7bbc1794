#pragma once

#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/LanguageModel/SystemLanguageModel.h"

#include <QDateTime>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class AnalyticsClient;
class UserDefaults;
}  // namespace Platform

namespace Orthova {

// The product's tracker: events with their automatic properties to our analytics client,
// cached until it is set up; user properties, assignments and exposures; the crash
// reporter's set-up and user. Reads the system facts, the screens, the accessibility trust and
// the calendar through their slots (SystemInfoHelper, ScreenSource, AXBackend, TaskClock) and
// starts the installed CrashReporter when it is a ClientCrashReporter. Lives on the main thread:
// calls from other threads are queued there.
class AnalyticsTracker final : public Tracker, public std::enable_shared_from_this<AnalyticsTracker> {
public:
    // What the tracker reads of its surroundings; tests give fakes.
    struct Environment {
        // The program the tracker reports for. The uninstall helper's knows no user: it sends
        // the first fifteen user properties, no user identity, and no accessibility or widget
        // state with its events.
        enum class Profile {
            application,
            uninstallHelper
        };
        Profile profile = Profile::application;
        // The usage-analytics and crash-report services: without a key the client is not made.
        std::optional<QString> analyticsKey;
        QUrl analyticsURL;
        std::optional<QString> crashKey;
        QUrl crashURL;
        QString pendingCrashFolder;
        // Where the analytics client keeps its device id.
        Platform::UserDefaults *deviceIDStorage = nullptr;
        std::function<bool()> isMacOS26OrLater;
        std::function<Platform::SystemLanguageModel::Availability()> languageModelAvailability;
        // Tests shorten the client's retries.
        std::chrono::milliseconds uploadRetryDelay{1000};

        // The program's: keys and addresses from the configuration ("analytics_key",
        // "analytics_url", "crash_key", "crash_url"), the running system.
        static Environment running();
    };

    static constexpr int cacheCapacity = 64;

    explicit AnalyticsTracker(Environment environment = Environment::running());
    ~AnalyticsTracker() override;

    void configureAmplitude() override;
    void configureSentry() override;
    void enableTracking() override;
    void disableTracking() override;
    void trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool onlyOnce = false,
                             EventType type = EventType::user, std::optional<QString> appID = std::nullopt,
                             QVariant value = {}, QVariantMap properties = {}) override;
    QCoro::Task<void> sync(std::chrono::duration<double> timeout) override;
    QCoro::Task<bool> waitForSetupCompletion(std::chrono::duration<double> timeout) override;
    QCoro::Task<void> refreshBrowserExtensionState() override;
    void trackAssignment(const TNExperimentation::AssignmentPayload &payload) override;
    void trackExposure(const TNExperimentation::ExposurePayload &payload) override;
    void trackAIChatEvent(const QString &name, bool isUserMetrics, std::optional<QString> appID = std::nullopt,
                          QVariantMap properties = {}) override;
    void updateUserProperties() override;
    void updateUsageDates() override;
    void setDeviceID(const QString &deviceID) override;
    std::optional<AnalyticsIdentifiers> analyticsIdentifiers() const override;

    // Sends the cached events, oldest first, when both destinations are ready.
    void sendCachedEvents();
    // properties with the automatic event properties set over them, in their order.
    nlohmann::ordered_json eventProperties(nlohmann::ordered_json properties, EventType type,
                                           const QString &triggeredBy, const std::optional<QString> &activeAppID,
                                           const QVariant &value) const;
    // The user properties of an identify, in their order; browser is the default browser's answer.
    nlohmann::ordered_json userProperties(const std::optional<QString> &browser);
    bool isUninstallHelper() const { return m_environment.profile == Environment::Profile::uninstallHelper; }
    // major * 1000000 + minor * 1000 + patch of version, or "-1" when it does not parse.
    static QString derivedVersion(const QString &version);
    QString derivedVersion() const;
    // "available", "notEligible", "notEnabled", "notReady" or "unavailable".
    QString appleIntelligenceStatus() const;
    // Whether a report may leave: not when its error's "reason" is "ConnectionError" or "TimeoutError".
    static bool shouldSendCrashEvent(const std::optional<Platform::PlatformError> &error);

    // The client made by configureAmplitude(); none before, without a key and when switched off.
    std::shared_ptr<Platform::AnalyticsClient> client() const { return m_client; }
    bool isAmplitudeReady() const { return m_isAmplitudeReady; }
    qsizetype cachedEventCount() const { return qsizetype(m_cachedEvents.size()); }

private:
    // Sends the identify, once the default browser is known.
    void sendUserProperties(const std::optional<QString> &browser);
    QCoro::Task<void> refreshBrowserExtensionState(std::optional<QString> browser);

    struct AmplitudeCacheEvent {
        QUuid id;
        QString event;
        QString context;
        bool onlyOnce = false;
        EventType type = EventType::user;
        std::optional<QString> activeAppID;
        QVariant value;
        nlohmann::ordered_json properties;
    };

    // Queues call on the main thread when called elsewhere; true when it did.
    bool queuedOnMainThread(std::function<void(AnalyticsTracker &)> call);
    // The steps every event takes once its properties are built: the server-type rule, the
    // debug switch, the only-once list, then the client.
    void send(const QString &event, bool onlyOnce, const nlohmann::ordered_json &properties);
    void closeClient();

    Environment m_environment;
    std::shared_ptr<Platform::AnalyticsClient> m_client;
    std::optional<bool> m_isDefaultBrowserExtensionInstalled;
    std::vector<AmplitudeCacheEvent> m_cachedEvents;
    bool m_isAmplitudeReady = false;
    // The in-house destination has no sending code: it is ready from the start.
    const bool m_isVexlowReady = true;
};

}  // namespace Orthova
