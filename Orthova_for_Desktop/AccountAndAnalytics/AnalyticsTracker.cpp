#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/impl/AnalyticsJson.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Seams/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Seams/ServerType.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"
#include "Orthova_for_Desktop/Utilities/PerformanceTimer.h"
#include "Orthova_for_Desktop/Utilities/SemanticVersion.h"
#include "Platform/Accessibility/AXBackend.h"
#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/CrashReporter/CrashClient.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/UserDefaults/UserDefaults.h"

namespace Orthova {

using namespace Platform;
using namespace std::chrono_literals;

namespace {
const QString sentOneTimeEventsKey = QStringLiteral("sentOneTimeAmplitudeEvents");
const char *const trackFunction = "trackAmplitudeEvent(_:in:onlyOnce:type:appID:value:_:)";

const Logger &analyticsTrackerLog() { return appLogger(u"Tracker"); }

UserDefaults &settings() { return AppGroupDefaults::shared()->defaults(); }

// "local" and "other" servers send nothing; a missing or unknown type counts as the cloud.
bool serverTypeAllowsEvents() {
    const std::optional<ServerType> type = ServerType::fromRawValue(AppGroupDefaults::shared()->serverType());
    return type != ServerType::local && type != ServerType::other;
}

bool isDebugDisabled() { return AppGroupDefaults::shared()->debugDisableAmplitude(); }

// The names stored so far; anything but a list of texts counts as none.
QStringList sentOneTimeEvents() {
    const QVariant stored = settings().object(sentOneTimeEventsKey);
    if (stored.typeId() != QMetaType::QVariantList && stored.typeId() != QMetaType::QStringList)
        return {};
    QStringList names;
    for (const QVariant &name : stored.toList()) {
        if (name.typeId() != QMetaType::QString)
            return {};
        names.append(name.toString());
    }
    return names;
}

// The caller's properties without their empty entries.
nlohmann::ordered_json cleaned(const QVariantMap &properties) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
        if (property.value().isValid() && !property.value().isNull())
            object[property.key().toStdString()] = analyticsJson(property.value());
    }
    return object;
}

nlohmann::ordered_json names(const QList<AppInfo> &apps) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AppInfo &app : apps)
        list.push_back(app.localizedName().toStdString());
    return list;
}

nlohmann::ordered_json optionalText(const std::optional<QString> &text) {
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json();
}

}  // namespace

AnalyticsTracker::AnalyticsTracker(Environment environment) : m_environment(std::move(environment)) {}

// Nothing is sent from here: the tracker may go last, after the network. Callers await
// sync() before the program ends.
AnalyticsTracker::~AnalyticsTracker() = default;

bool AnalyticsTracker::queuedOnMainThread(std::function<void(AnalyticsTracker &)> call) {
    if (isOnMainActor())
        return false;
    startOnMainActor([self = shared_from_this(), call = std::move(call)]() -> QCoro::Task<void> {
        call(*self);
        co_return;
    });
    return true;
}

void AnalyticsTracker::configureAmplitude() {
    if (queuedOnMainThread([](AnalyticsTracker &self) { self.configureAmplitude(); }))
        return;
    const bool isLocal = ServerType::fromRawValue(AppGroupDefaults::shared()->serverType()) == ServerType::local;
    if (!isDebugDisabled() && !isLocal && m_environment.analyticsKey) {
        PerformanceTimer timer;
        AnalyticsClientConfiguration configuration;
        configuration.apiKey = *m_environment.analyticsKey;
        configuration.serverURL = m_environment.analyticsURL;
        configuration.flushQueueSize = 30;
        configuration.flushInterval = 30000ms;
        configuration.flushMaxRetries = 6;
        configuration.retryDelay = m_environment.uploadRetryDelay;
        configuration.minTimeBetweenSessions = 300000ms;
        configuration.minIdLength = 1;
        configuration.optOut = false;
        configuration.flushEventsOnClose = true;
        configuration.disabledTrackingOptions = {QStringLiteral("ip_address"), QStringLiteral("idfv")};
        configuration.storage = m_environment.deviceIDStorage;
        closeClient();
        m_client = AnalyticsClient::make(std::move(configuration));
        analyticsTrackerLog().info("🔍 %s > configured in %llu ms", "configureAmplitude()", timer.stop());
        updateUserProperties();
        m_isAmplitudeReady = true;
        return;
    }
    closeClient();
    if (!isDebugDisabled() && !isLocal)
        analyticsTrackerLog().info("🔍 %s > no analytics key configured, the client is not created",
                                   "configureAmplitude()");
    else
        analyticsTrackerLog().info("🔍 %s > disabled by flag or is local server", "configureAmplitude()");
    // Ready all the same, so that cached events are released (and skipped by their own checks).
    m_isAmplitudeReady = true;
}

void AnalyticsTracker::closeClient() {
    if (m_client)
        m_client->close();
    m_client.reset();
}

void AnalyticsTracker::enableTracking() {
    if (queuedOnMainThread([](AnalyticsTracker &self) { self.enableTracking(); }))
        return;
    analyticsTrackerLog().info("%s", "enableTracking()");
    configureSentry();
    configureAmplitude();
}

void AnalyticsTracker::disableTracking() {
    if (queuedOnMainThread([](AnalyticsTracker &self) { self.disableTracking(); }))
        return;
    analyticsTrackerLog().info("%s", "disableTracking()");
    CrashReporter::shared()->close();
    closeClient();
}

void AnalyticsTracker::trackAmplitudeEvent(TrackerEvent event, std::optional<TrackerContext> context, bool onlyOnce,
                                           EventType type, std::optional<QString> appID, QVariant value,
                                           QVariantMap properties) {
    if (queuedOnMainThread([=](AnalyticsTracker &self) {
            self.trackAmplitudeEvent(event, context, onlyOnce, type, appID, value, properties);
        }))
        return;
    if (!serverTypeAllowsEvents())
        return;
    nlohmann::ordered_json cleanedProperties = cleaned(properties);
    const QString eventName = event.rawValue();
    const QString contextName = context ? context->rawValue() : QStringLiteral("UNKNOWN");
    if (!(m_isAmplitudeReady && m_isVexlowReady)) {
        if (m_cachedEvents.size() >= std::size_t(cacheCapacity)) {
            analyticsTrackerLog().error("🔍 %s > Amplitude cache is full, not tracking any more events", trackFunction);
            return;
        }
        const char *destination = m_isAmplitudeReady ? "Vexlow" : m_isVexlowReady ? "Amplitude" : "Amplitude & Vexlow";
        analyticsTrackerLog().info("%s > %{public}s not configured yet > caching %{public}s", trackFunction,
                                   destination, eventName);
        m_cachedEvents.push_back(
            {QUuid::createUuid(), eventName, contextName, onlyOnce, type, appID, value, std::move(cleanedProperties)});
        return;
    }
    sendCachedEvents();
    send(eventName, onlyOnce, eventProperties(std::move(cleanedProperties), type, contextName, appID, value));
}

void AnalyticsTracker::send(const QString &event, bool onlyOnce, const nlohmann::ordered_json &properties) {
    if (!serverTypeAllowsEvents() || isDebugDisabled())
        return;
    if (onlyOnce) {
        QStringList sent = sentOneTimeEvents();
        if (sent.contains(event))
            return;
        sent.append(event);
        settings().setObject(sentOneTimeEventsKey, sent);
    }
    analyticsTrackerLog().info("🔍 Event: %{public}s", event);
    if (m_client)
        m_client->track(event, properties);
}

void AnalyticsTracker::sendCachedEvents() {
    if (!(m_isAmplitudeReady && m_isVexlowReady)) {
        analyticsTrackerLog().error("%s > Amplitude or Vexlow not configured > not sending cached events",
                                    "sendCachedEvents()");
        return;
    }
    // Taken first: an event recorded while these are sent is not sent twice.
    const std::vector<AmplitudeCacheEvent> cached = std::exchange(m_cachedEvents, {});
    for (const AmplitudeCacheEvent &event : cached) {
        analyticsTrackerLog().info("🔍 %s > tracking cached event %{public}s", "sendCachedEvents()", event.event);
        send(event.event, event.onlyOnce,
             eventProperties(event.properties, event.type, event.context, event.activeAppID, event.value));
    }
}

nlohmann::ordered_json AnalyticsTracker::eventProperties(nlohmann::ordered_json properties, EventType type,
                                                         const QString &triggeredBy,
                                                         const std::optional<QString> &activeAppID,
                                                         const QVariant &value) const {
    if (!properties.is_object())
        properties = nlohmann::ordered_json::object();
    const std::shared_ptr<SystemInfoHelper> system = SystemInfoHelper::shared();
    properties["osName"] = system->osName().toStdString();
    properties["osArch"] = system->osArchitecture().toStdString();
    properties["osVersion"] = system->osVersion().toStdString();
    properties["screenCount"] = int(ScreenSource::shared()->screens().size());
    if (!isUninstallHelper()) {
        properties["axEnabled"] = AXBackend::shared()->isProcessTrusted();
        properties["isWidgetEnabled"] = AppGroupDefaults::shared()->showFloatingWidget() ? "True" : "False";
    }
    // The helper carries only the known applications' names, not the installed ones.
    if (activeAppID)
        properties["active_app"] =
            (isUninstallHelper() ? AppInfo{*activeAppID}.normalizedName() : AppInfo{*activeAppID}.localizedName())
                .toStdString();
    properties["derivedVersion"] = derivedVersion().toStdString();
    properties["triggeredBy"] = triggeredBy.toStdString();
    properties["eventType"] = type.rawValue().toStdString();
    if (value.isValid() && !value.isNull())
        properties["value"] = analyticsJson(value);
    else
        properties.erase("value");
    return properties;
}

QString AnalyticsTracker::derivedVersion(const QString &version) {
    try {
        const SemanticVersion parsed(version);
        return QString::number(parsed.major * 1000000 + parsed.minor * 1000 + parsed.patch);
    } catch (const DecodingError &) {
        return QStringLiteral("-1");
    }
}

QString AnalyticsTracker::derivedVersion() const { return derivedVersion(SystemInfoHelper::shared()->appVersion()); }

QCoro::Task<bool> AnalyticsTracker::waitForSetupCompletion(std::chrono::duration<double> timeout) {
    const std::shared_ptr<AnalyticsTracker> self = shared_from_this();
    const std::shared_ptr<TaskClock> clock = TaskClock::shared();
    const auto deadline = clock->now() + std::chrono::duration_cast<std::chrono::nanoseconds>(timeout);
    while (!(m_isAmplitudeReady && m_isVexlowReady) && clock->now() < deadline) {
        analyticsTrackerLog().debug("%s > waiting for tracker configuration to complete",
                                    "waitForSetupCompletion(timeout:)");
        try {
            co_await sleepFor(100ms);
        } catch (...) {}
    }
    co_return m_isAmplitudeReady &&m_isVexlowReady;
}

QCoro::Task<void> AnalyticsTracker::sync(std::chrono::duration<double> timeout) {
    const std::shared_ptr<AnalyticsTracker> self = shared_from_this();
    analyticsTrackerLog().info("🔍 sync()");
    co_await waitForSetupCompletion(std::min<std::chrono::duration<double>>(timeout, 1s));
    if (m_isAmplitudeReady && m_isVexlowReady)
        sendCachedEvents();
    else
        analyticsTrackerLog().error("🔍 sync() > Amplitude or Vexlow are not configured yet");
    startOnMainActor([timeout]() -> QCoro::Task<void> { co_await CrashReporter::shared()->flush(timeout); });
    if (m_client)
        m_client->flush();
    try {
        co_await sleepFor(std::chrono::duration_cast<std::chrono::nanoseconds>(timeout));
    } catch (...) {}
    analyticsTrackerLog().info("🔍 sync() > Complete");
}

void AnalyticsTracker::trackExposure(const TNExperimentation::ExposurePayload &payload) {
    if (queuedOnMainThread([payload](AnalyticsTracker &self) { self.trackExposure(payload); }))
        return;
    if (!serverTypeAllowsEvents() || isDebugDisabled())
        return;
    AnalyticsIdentify identify;
    identify.setValue(payload.experimentKey, payload.exposedValue.toStdString());
    if (m_client)
        m_client->identify(identify);
    analyticsTrackerLog().debug("🧪 %s > %{private}s: %{private}s", "trackExposure(payload:)", payload.experimentKey,
                                payload.exposedValue);
    const nlohmann::ordered_json properties = eventProperties(
        {{"experiment", payload.experimentId.toStdString()}, {"variant", payload.exposedValue.toStdString()}},
        EventType::experimentExposure, QString(), std::nullopt, {});
    if (m_client)
        m_client->track(EventType(EventType::experimentExposure).rawValue(), properties);
}

void AnalyticsTracker::trackAssignment(const TNExperimentation::AssignmentPayload &payload) {
    if (queuedOnMainThread([payload](AnalyticsTracker &self) { self.trackAssignment(payload); }))
        return;
    if (!serverTypeAllowsEvents() || isDebugDisabled())
        return;
    AnalyticsIdentify identify;
    QStringList set;
    for (const auto &[key, value] : payload.setExperiments) {
        identify.setValue(key, value.toStdString());
        set.append(key + QStringLiteral(": ") + value);
    }
    QStringList unset;
    for (const auto &[key, value] : payload.unsetExperiments) {
        identify.unsetValue(key);
        unset.append(key + QStringLiteral(": ") + value);
    }
    if (m_client)
        m_client->identify(identify);
    analyticsTrackerLog().info("🧪 %s > set: %{private}s, unset: %{private}s", "trackAssignment(payload:)",
                               QLatin1Char('[') + set.join(QStringLiteral(", ")) + QLatin1Char(']'),
                               QLatin1Char('[') + unset.join(QStringLiteral(", ")) + QLatin1Char(']'));
}

void AnalyticsTracker::trackAIChatEvent(const QString &name, bool isUserMetrics, std::optional<QString> appID,
                                        QVariantMap properties) {
    if (queuedOnMainThread(
            [=](AnalyticsTracker &self) { self.trackAIChatEvent(name, isUserMetrics, appID, properties); }))
        return;
    const nlohmann::ordered_json built = eventProperties(cleaned(properties), EventType::user,
                                                         TrackerContext(TrackerContext::aiChat).rawValue(), appID, {});
    if (isUserMetrics)
        return;
    if (!serverTypeAllowsEvents() || isDebugDisabled())
        return;
    analyticsTrackerLog().info("🔍 Event: %{public}s", name);
    if (m_client)
        m_client->track(name, built);
}

void AnalyticsTracker::updateUsageDates() {
    if (queuedOnMainThread([](AnalyticsTracker &self) { self.updateUsageDates(); }))
        return;
    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    const QDateTime now = calendarNow();
    if (!defaults.firstUse())
        defaults.setFirstUse(now);
    defaults.defaults().setObject(QStringLiteral("lastUse"), now);
}

std::optional<Tracker::AnalyticsIdentifiers> AnalyticsTracker::analyticsIdentifiers() const {
    const std::shared_ptr<AnalyticsClient> analytics = client();
    if (!analytics)
        return std::nullopt;
    return AnalyticsIdentifiers{analytics->userId(), analytics->deviceId(), analytics->sessionId()};
}

nlohmann::ordered_json AnalyticsTracker::userProperties(const std::optional<QString> &browser) {
    AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    UserDefaults &suite = defaults.defaults();
    nlohmann::ordered_json set = nlohmann::ordered_json::object();
    set["platform_type"] = "macos-app";
    set["is_picky_mode_on"] = suite.boolForKey(QStringLiteral("globalPickyMode"));
    set["is_paraphrasing_on"] = defaults.hasAICursorEnabled();
    set["is_ai_cursor_enabled"] = defaults.hasAICursorEnabled();
    nlohmann::ordered_json preferred = nlohmann::ordered_json::array();
    for (const PreferredUserLanguage &language : defaults.preferredLanguages())
        preferred.push_back(language.rawValue().toStdString());
    set["preferred_langs"] = std::move(preferred);
    const std::optional<SupportedLanguage> motherTongue =
        SupportedLanguage::fromRawValue(suite.stringForKey(QStringLiteral("motherTongue")).value_or(QString()));
    set["mother_tongue"] = motherTongue.value_or(SupportedLanguage::none).rawValue().toStdString();
    const std::map<QString, SupportedLanguageVariant> variants = defaults.languageVariants();
    for (const char *language : {"en", "de", "pt", "ca"})
        set["lang_var_" + std::string(language)] = variants.at(QString::fromLatin1(language)).rawValue().toStdString();
    set["open_on_system_start"] = defaults.openOnSystemLaunch();
    set["show_launch_window"] = !defaults.dontShowLaunchWindow();
    set["force_preferred_langs"] = defaults.forcePreferredLanguages();
    set["default_browser"] = optionalText(browser);
    if (m_isDefaultBrowserExtensionInstalled)
        set["is_browser_extension_installed"] = *m_isDefaultBrowserExtensionInstalled;
    // A check still queued when the tracker goes is dropped.
    startOnMainActor([tracker = weak_from_this(), browser]() -> QCoro::Task<void> {
        if (const std::shared_ptr<AnalyticsTracker> self = tracker.lock())
            co_await self->refreshBrowserExtensionState(browser);
    });
    if (isUninstallHelper())
        return set;
    set["version_macos_app"] = SystemInfoHelper::shared()->appVersion().toStdString();
    set["allowed_apps"] = names(defaults.enabledAppList());
    set["installed_apps"] = names(AppInfo::allInstalledKnown());
    const std::shared_ptr<AccountController> account = AccountController::shared();
    set["is_logged_in"] = account->isLoggedIn.value();
    set["is_premium"] = account->isPremium.value();
    set["accepted_terms_2024_11_19"] = defaults.termsAcceptedDate().has_value();
    set["accepted_terms_2025_10_07"] = suite.boolForKey(QStringLiteral("termsJune25Accepted"));
    set["editor_shortcut"] =
        optionalText(KeyboardShortcuts::shared()->shortcutDescription(ShortcutName::openInEditorShortcut()));
    set["apple_intelligence_status"] = appleIntelligenceStatus().toStdString();
    return set;
}

void AnalyticsTracker::updateUserProperties() {
    if (queuedOnMainThread([](AnalyticsTracker &self) { self.updateUserProperties(); }))
        return;
    analyticsTrackerLog().info("🔍 %s", "updateUserProperties()");
    if (!isUninstallHelper()) {
        const std::shared_ptr<UserAccountStore> store = UserAccountStore::shared();
        const std::optional<qint64> userID = store->isLoggedIn() ? store->userId() : std::nullopt;
        const std::optional<QString> user = userID ? std::optional(QString::number(*userID)) : std::nullopt;
        if (m_client)
            m_client->setUserId(user);
        CrashReporter::shared()->setUser(user);
    }

    // The desktop may take seconds to name its browser; the main thread goes on meanwhile.
    startNowOnMainActor([tracker = weak_from_this()]() -> QCoro::Task<void> {
        const std::optional<QString> browser = co_await BrowserExtensionDetector::shared()->defaultBrowserIdentifier();
        if (const std::shared_ptr<AnalyticsTracker> self = tracker.lock())
            self->sendUserProperties(browser);
    });
}

void AnalyticsTracker::sendUserProperties(const std::optional<QString> &browser) {
    AnalyticsIdentify identify;
    identify.set = userProperties(browser);
    if (!m_client)
        analyticsTrackerLog().error("%s > amplitude is nil", "updateUserProperties()");
    else
        m_client->identify(identify);
    analyticsTrackerLog().debug(
        "🔍 %s > identifiers:\n\tUser ID:     %s\n\tDevice ID:   %s\n\tSystem GUID: %s\n\tSession ID:  %lld",
        "updateUserProperties()", m_client && m_client->userId() ? *m_client->userId() : QStringLiteral("nil"),
        m_client ? m_client->deviceId() : QStringLiteral("nil"), SystemInfoHelper::shared()->systemGUID(),
        qint64(m_client ? m_client->sessionId() : 0));
}

QCoro::Task<void> AnalyticsTracker::refreshBrowserExtensionState() {
    const std::shared_ptr<AnalyticsTracker> self = shared_from_this();
    co_await refreshBrowserExtensionState(co_await BrowserExtensionDetector::shared()->defaultBrowserIdentifier());
}

QCoro::Task<void> AnalyticsTracker::refreshBrowserExtensionState(std::optional<QString> browser) {
    const std::shared_ptr<AnalyticsTracker> self = shared_from_this();
    if (!browser)
        co_return;
    const bool installed = co_await BrowserExtensionDetector::shared()->isExtensionInstalled(*browser);
    if (m_isDefaultBrowserExtensionInstalled != installed) {
        m_isDefaultBrowserExtensionInstalled = installed;
        updateUserProperties();
    }
}

QString AnalyticsTracker::appleIntelligenceStatus() const {
    if (!m_environment.isMacOS26OrLater())
        return QStringLiteral("notEligible");
    const SystemLanguageModel::Availability availability = m_environment.languageModelAvailability();
    if (availability.isAvailable)
        return QStringLiteral("available");
    switch (availability.reason.value_or(SystemLanguageModel::UnavailableReason::other)) {
    case SystemLanguageModel::UnavailableReason::deviceNotEligible:
        return QStringLiteral("notEligible");
    case SystemLanguageModel::UnavailableReason::appleIntelligenceNotEnabled:
        return QStringLiteral("notEnabled");
    case SystemLanguageModel::UnavailableReason::modelNotReady:
        return QStringLiteral("notReady");
    case SystemLanguageModel::UnavailableReason::other:
        break;
    }
    return QStringLiteral("unavailable");
}

void AnalyticsTracker::setDeviceID(const QString &deviceID) {
    if (queuedOnMainThread([deviceID](AnalyticsTracker &self) { self.setDeviceID(deviceID); }))
        return;
    analyticsTrackerLog().info("🔍 %s > %{public}s", "setDeviceID(_:)", deviceID);
    if (m_client)
        m_client->setDeviceId(deviceID);
}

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
        analyticsTrackerLog().info("🔍 %s > disabled for local server", "configureSentry()");
        return;
    }
    if (!m_environment.crashKey) {
        analyticsTrackerLog().info("🔍 %s > no crash-report key configured, the reporter is not started",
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
        analyticsTrackerLog().info("🔍 %s > the installed reporter has no crash client, it is not started",
                                   "configureSentry()");
        return;
    }
    analyticsTrackerLog().info("🔍 %s > configured", "configureSentry()");
    reporter->start(CrashClient::start(std::move(options)));
}

}  // namespace Orthova
