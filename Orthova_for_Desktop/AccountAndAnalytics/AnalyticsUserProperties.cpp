#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/ClientCrashReporter.h"
#include "Orthova_for_Desktop/AccountAndAnalytics/SystemInfoHelper.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"
#include "Orthova_for_Desktop/Services/AccountController.h"
#include "Orthova_for_Desktop/Services/BrowserExtensionDetector.h"
#include "Orthova_for_Desktop/Services/KeyboardShortcuts.h"
#include "Orthova_for_Desktop/Services/UserAccountStore.h"
#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Analytics/AnalyticsClient.h"
#include "Platform/Settings/UserDefaults.h"
#include "Platform/Tasks/MainActor.h"

namespace Orthova {

using namespace Platform;

namespace {
const Logger &analyticsUserPropertiesLog() { return appLogger(u"Tracker"); }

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

nlohmann::ordered_json AnalyticsTracker::userProperties() {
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
    set["default_browser"] = optionalText(BrowserExtensionDetector::shared()->defaultBrowserIdentifier());
    if (m_isDefaultBrowserExtensionInstalled)
        set["is_browser_extension_installed"] = *m_isDefaultBrowserExtensionInstalled;
    // A check still queued when the tracker goes is dropped.
    startOnMainActor([tracker = weak_from_this()]() -> QCoro::Task<void> {
        if (const std::shared_ptr<AnalyticsTracker> self = tracker.lock())
            co_await self->refreshBrowserExtensionState();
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
    analyticsUserPropertiesLog().info("🔍 %s", "updateUserProperties()");
    AnalyticsIdentify identify;
    identify.set = userProperties();

    if (!isUninstallHelper()) {
        const std::shared_ptr<UserAccountStore> store = UserAccountStore::shared();
        const std::optional<qint64> userID = store->isLoggedIn() ? store->userId() : std::nullopt;
        const std::optional<QString> user = userID ? std::optional(QString::number(*userID)) : std::nullopt;
        if (m_client)
            m_client->setUserId(user);
        CrashReporter::shared()->setUser(user);
    }

    if (!m_client)
        analyticsUserPropertiesLog().error("%s > amplitude is nil", "updateUserProperties()");
    else
        m_client->identify(identify);
    analyticsUserPropertiesLog().debug(
        "🔍 %s > identifiers:\n\tUser ID:     %s\n\tDevice ID:   %s\n\tSystem GUID: %s\n\tSession ID:  %lld",
        "updateUserProperties()", m_client && m_client->userId() ? *m_client->userId() : QStringLiteral("nil"),
        m_client ? m_client->deviceId() : QStringLiteral("nil"), SystemInfoHelper::shared()->systemGUID(),
        qint64(m_client ? m_client->sessionId() : 0));
}

QCoro::Task<void> AnalyticsTracker::refreshBrowserExtensionState() {
    const std::shared_ptr<AnalyticsTracker> self = shared_from_this();
    const std::shared_ptr<BrowserExtensionDetector> detector = BrowserExtensionDetector::shared();
    const std::optional<QString> browser = detector->defaultBrowserIdentifier();
    if (!browser)
        co_return;
    const bool installed = co_await detector->isExtensionInstalled(*browser);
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
    analyticsUserPropertiesLog().info("🔍 %s > %{public}s", "setDeviceID(_:)", deviceID);
    if (m_client)
        m_client->setDeviceId(deviceID);
}

}  // namespace Orthova
