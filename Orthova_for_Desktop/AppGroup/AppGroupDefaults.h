#pragma once

#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"
#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>
#include <optional>

namespace Platform {
class Configuration;
class UserDefaults;
}  // namespace Platform

namespace Orthova {

// The application's own settings suite "<bundle identifier>", apart from the group's: the
// experiments cache, the experiments session id and the analytics device id live there.
// Opened on first use (thread-safe) and never destroyed; the program stops when that suite
// cannot be opened.
Platform::UserDefaults &standardUserDefaults();

// The user's preferences and the program's small remembered facts, kept in the application
// group's settings suite that the uninstall helper shares. Every property reads or writes the
// suite on each call, so a value written by another process is seen at once. To observe a
// property, read it and connect to defaults().valueChanged, comparing the key with PreferenceKey.
class AppGroupDefaults : public Platform::SharedService<AppGroupDefaults> {
public:
    // The store over "<team_id>.<bundle identifier>.group", opened on first use; the program
    // stops when that suite cannot be opened. It is the real store, so the program installs
    // none; tests may install one over a temporary suite.
    static std::shared_ptr<AppGroupDefaults> makeStandIn();
    // A store over an open suite (tests use a temporary one).
    explicit AppGroupDefaults(std::unique_ptr<Platform::UserDefaults> defaults);
    ~AppGroupDefaults();
    AppGroupDefaults(const AppGroupDefaults &) = delete;
    AppGroupDefaults &operator=(const AppGroupDefaults &) = delete;

    Platform::UserDefaults &defaults() const { return *m_defaults; }

    bool dontShowLaunchWindow() const;
    void setDontShowLaunchWindow(bool value);
    bool betaChannelUpdatesEnabled() const;
    void setBetaChannelUpdatesEnabled(bool value);
    bool onboardingCompleted() const;
    void setOnboardingCompleted(bool value);
    // Bundle identifiers, in no particular order. Nothing when unset or when any element is not
    // text; writing nothing removes the list, writing a list drops its duplicates.
    std::optional<QStringList> enabledApps() const;
    void setEnabledApps(const std::optional<QStringList> &value);
    std::optional<QStringList> blockedApps() const;
    void setBlockedApps(const std::optional<QStringList> &value);
    // Stored as "on" / "off"; only "off" turns it off.
    bool hasAICursorEnabled() const;
    void setHasAICursorEnabled(bool value);
    bool openOnSystemLaunch() const;
    void setOpenOnSystemLaunch(bool value);
    bool showFloatingWidget() const;
    void setShowFloatingWidget(bool value);
    bool showPremiumRecommendations() const;
    void setShowPremiumRecommendations(bool value);
    bool showMenuBarExtrasIcon() const;
    // Hiding the menu-bar icon shows the floating widget first, so the program stays reachable.
    void setShowMenuBarExtrasIcon(bool value);
    bool forcePreferredLanguages() const;
    void setForcePreferredLanguages(bool value);
    bool useOxfordSpelling() const;
    void setUseOxfordSpelling(bool value);
    // The user agreed that the AI chat stores its history (false until then).
    bool hasAgreedToChatHistoryStorage() const;
    void setHasAgreedToChatHistoryStorage(bool value);
    // Empty when unset.
    QString customServerURL() const;
    void setCustomServerURL(const QString &value);
    // "cloud", "local" or "other"; "cloud" when unset. Not checked here.
    QString serverType() const;
    void setServerType(const QString &value);
    // The hidden developer switch; false when unset.
    bool debugMode() const;
    void setDebugMode(bool value);
    // The developer tools' switches; false when unset.
    bool debugShowInspector() const;
    void setDebugShowInspector(bool value);
    bool debugCollapseInspector() const;
    void setDebugCollapseInspector(bool value);
    bool debugEnableAllApps() const;
    void setDebugEnableAllApps(bool value);
    bool debugDisableAmplitude() const;
    void setDebugDisableAmplitude(bool value);
    bool debugViewOutlines() const;
    void setDebugViewOutlines(bool value);
    bool debugShowWidgetBounds() const;
    void setDebugShowWidgetBounds(bool value);
    // Picky mode for every checked field; false when unset.
    bool globalPickyMode() const;
    void setGlobalPickyMode(bool value);
    // A SupportedLanguage code as stored, not checked here; nothing when unset (each reader has
    // its own default).
    std::optional<QString> motherTongue() const;
    void setMotherTongue(const QString &value);
    // How many corrections were written into other applications; 0 when unset or not a number.
    qint64 appliedSuggestions() const;
    void setAppliedSuggestions(qint64 value);

    // Remembered moments: nothing when unset or not a date; writing nothing removes them.
    std::optional<QDateTime> safariExtensionHintLastShown() const;
    void setSafariExtensionHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> chromeExtensionHintLastShown() const;
    void setChromeExtensionHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> firefoxExtensionHintLastShown() const;
    void setFirefoxExtensionHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> enablePagesHintLastShown() const;
    void setEnablePagesHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> enableTelegramHintLastShown() const;
    void setEnableTelegramHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> enableWhatsAppHintLastShown() const;
    void setEnableWhatsAppHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> enableOutlookHintLastShown() const;
    void setEnableOutlookHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> enableScrivenerHintLastShown() const;
    void setEnableScrivenerHintLastShown(const std::optional<QDateTime> &value);
    std::optional<QDateTime> termsAcceptedDate() const;
    void setTermsAcceptedDate(const std::optional<QDateTime> &value);
    std::optional<QDateTime> firstUse() const;
    void setFirstUse(const std::optional<QDateTime> &value);
    std::optional<QDateTime> termsJuly2026LastDismissed() const;
    void setTermsJuly2026LastDismissed(const std::optional<QDateTime> &value);
    std::optional<QDateTime> lastCheckedForAutoUpdateInstall() const;
    void setLastCheckedForAutoUpdateInstall(const std::optional<QDateTime> &value);
    // When the uninstall helper last asked for feedback; only the helper uses it.
    std::optional<QDateTime> lastShownUninstallFeedbackPrompt() const;
    void setLastShownUninstallFeedbackPrompt(const std::optional<QDateTime> &value);

    // Typed lists over the keys above and their own.
    // The enabled applications. When the list is absent or damaged, the default list is stored
    // first (so enabledApps' observers hear of it) and returned.
    QList<AppInfo> enabledAppList();
    // Nothing removes the list.
    void setEnabledAppList(const std::optional<QList<AppInfo>> &apps);
    // Empty when the list is absent or damaged; nothing is written.
    QList<AppInfo> blockedAppList() const;
    void setBlockedAppList(const std::optional<QList<AppInfo>> &apps);
    // Stored as "code&NativeName" items joined by ","; only the codes are read back, and
    // unknown codes are dropped.
    QList<PreferredUserLanguage> preferredLanguages() const;
    void setPreferredLanguages(const QList<PreferredUserLanguage> &languages);
    // The chosen variant for "de", "pt", "ca" and "en": whatever each stored code parses to,
    // else de-DE, pt-BR, ca-ES and en-US.
    std::map<QString, SupportedLanguageVariant> languageVariants() const;
    // Stores each parsable code under its language's key (English, German, Portuguese and
    // Catalan only); when the list names a language twice, its first code stays. Codes that
    // do not parse are logged and skipped; other languages' keys are left alone.
    void setPreferredLanguageVariants(const QStringList &variantCodes);
    // Nothing when absent or damaged; identifiers of modes outside ParaphrasingMode::allCases()
    // are dropped, so an empty list is possible.
    std::optional<QList<ParaphrasingMode>> lastUsedParaphrasingModes() const;
    // Nothing removes the list.
    void setLastUsedParaphrasingModes(const std::optional<QList<ParaphrasingMode>> &modes);

    // The checking back end's API root, from the configuration's "api_base_url"; built once.
    static const QUrl &apiBaseURL();
    // The same from a given configuration: an address that is not absolute http(s) is logged
    // and replaced by the local back end's.
    static QUrl apiBaseURL(const Platform::Configuration &configuration);

private:
    bool trueUnlessStored(const QString &key) const;
    void setBool(const QString &key, bool value);
    std::optional<QStringList> textList(const QString &key) const;
    void setTextList(const QString &key, const std::optional<QStringList> &value);
    std::optional<QDateTime> date(const QString &key) const;
    void setDate(const QString &key, const std::optional<QDateTime> &value);

    std::unique_ptr<Platform::UserDefaults> m_defaults;
};

}  // namespace Orthova
