#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"

#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Configuration/ServiceAddress.h"
#include "Platform/UserDefaults/UserDefaults.h"

#include <array>
#include <cstdlib>

namespace Orthova {

using namespace Platform;

namespace {
const QString onText = QStringLiteral("on");
const QString offText = QStringLiteral("off");

std::unique_ptr<UserDefaults> openSuite(const QString &suiteName) {
    Result<std::unique_ptr<UserDefaults>> defaults = UserDefaults::open(suiteName);
    if (!defaults) {
        appLogger(u"Settings").error("Could not initialize UserDefaults for %{public}s", suiteName);
        appLogger(u"Settings").error("%{public}s", defaults.error());
        // The program does not run without its settings.
        std::exit(EXIT_FAILURE);
    }
    return std::move(*defaults);
}

// Named after the main program, whichever of the product's programs opens it: they share it.
std::unique_ptr<UserDefaults> openAppGroupSuite() {
    return openSuite(Configuration::shared()->value(QStringLiteral("team_id"), QStringLiteral("ORTHOVA")) +
                     QLatin1Char('.') + QStringLiteral(ORTHOVA_BUNDLE_IDENTIFIER) + QStringLiteral(".group"));
}

const QChar itemSeparator(QLatin1Char(','));
const QChar nameSeparator(QLatin1Char('&'));

struct VariantKey {
    QString languageCode;
    const QString &key;
    SupportedLanguageVariant fallback;
};
// In the order they are read.
const std::array<VariantKey, 4> variantKeys{{
    {QStringLiteral("de"), PreferenceKey::languageVariantGerman, SupportedLanguageVariant::de_de},
    {QStringLiteral("pt"), PreferenceKey::languageVariantPortuguese, SupportedLanguageVariant::pt_br},
    {QStringLiteral("ca"), PreferenceKey::languageVariantCatalan, SupportedLanguageVariant::ca_es},
    {QStringLiteral("en"), PreferenceKey::languageVariantEnglish, SupportedLanguageVariant::en_us},
}};

QList<AppInfo> appsFrom(const QStringList &bundleIDs) {
    QList<AppInfo> apps;
    apps.reserve(bundleIDs.size());
    for (const QString &bundleID : bundleIDs)
        apps.append(AppInfo{bundleID});
    return apps;
}

std::optional<QStringList> bundleIDsOf(const std::optional<QList<AppInfo>> &apps) {
    if (!apps)
        return std::nullopt;
    QStringList bundleIDs;
    bundleIDs.reserve(apps->size());
    for (const AppInfo &app : *apps)
        bundleIDs.append(app.bundleID);
    return bundleIDs;
}
}  // namespace

UserDefaults &standardUserDefaults() {
    // Never destroyed, like the group's store.
    static UserDefaults *const defaults = openSuite(appBundleIdentifier()).release();
    return *defaults;
}

std::shared_ptr<AppGroupDefaults> AppGroupDefaults::makeStandIn() {
    // Never destroyed: it outlives every user, static destructors at exit included.
    static const auto *const store =
        new std::shared_ptr<AppGroupDefaults>(std::make_shared<AppGroupDefaults>(openAppGroupSuite()));
    return *store;
}

AppGroupDefaults::AppGroupDefaults(std::unique_ptr<UserDefaults> defaults) : m_defaults(std::move(defaults)) {}

AppGroupDefaults::~AppGroupDefaults() = default;

bool AppGroupDefaults::trueUnlessStored(const QString &key) const {
    // One read: the overlay asks on every frame.
    const QVariant stored = m_defaults->object(key);
    return !stored.isValid() || UserDefaults::boolValue(stored);
}

void AppGroupDefaults::setBool(const QString &key, bool value) { m_defaults->setObject(key, value); }

std::optional<QStringList> AppGroupDefaults::textList(const QString &key) const {
    const std::optional<QVariantList> array = m_defaults->arrayForKey(key);
    if (!array)
        return std::nullopt;
    QStringList list;
    list.reserve(array->size());
    for (const QVariant &element : *array) {
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

void AppGroupDefaults::setTextList(const QString &key, const std::optional<QStringList> &value) {
    if (!value) {
        m_defaults->removeObject(key);
        return;
    }
    QStringList unique = *value;
    unique.removeDuplicates();
    m_defaults->setObject(key, QVariantList(unique.cbegin(), unique.cend()));
}

std::optional<QDateTime> AppGroupDefaults::date(const QString &key) const { return m_defaults->dateForKey(key); }

void AppGroupDefaults::setDate(const QString &key, const std::optional<QDateTime> &value) {
    if (value)
        m_defaults->setObject(key, *value);
    else
        m_defaults->removeObject(key);
}

bool AppGroupDefaults::dontShowLaunchWindow() const {
    return m_defaults->boolForKey(PreferenceKey::dontShowLaunchWindow);
}
void AppGroupDefaults::setDontShowLaunchWindow(bool value) { setBool(PreferenceKey::dontShowLaunchWindow, value); }

bool AppGroupDefaults::betaChannelUpdatesEnabled() const {
    return m_defaults->boolForKey(PreferenceKey::betaChannelUpdatesEnabled);
}
void AppGroupDefaults::setBetaChannelUpdatesEnabled(bool value) {
    setBool(PreferenceKey::betaChannelUpdatesEnabled, value);
}

bool AppGroupDefaults::onboardingCompleted() const {
    return m_defaults->boolForKey(PreferenceKey::onboardingCompleted);
}
void AppGroupDefaults::setOnboardingCompleted(bool value) { setBool(PreferenceKey::onboardingCompleted, value); }

std::optional<QStringList> AppGroupDefaults::enabledApps() const { return textList(PreferenceKey::enabledApps); }
void AppGroupDefaults::setEnabledApps(const std::optional<QStringList> &value) {
    setTextList(PreferenceKey::enabledApps, value);
}

std::optional<QStringList> AppGroupDefaults::blockedApps() const { return textList(PreferenceKey::blockedApps); }
void AppGroupDefaults::setBlockedApps(const std::optional<QStringList> &value) {
    setTextList(PreferenceKey::blockedApps, value);
}

bool AppGroupDefaults::hasAICursorEnabled() const {
    return m_defaults->stringForKey(PreferenceKey::hasAICursorEnabled) != offText;
}
void AppGroupDefaults::setHasAICursorEnabled(bool value) {
    m_defaults->setObject(PreferenceKey::hasAICursorEnabled, value ? onText : offText);
}

bool AppGroupDefaults::debugMode() const { return m_defaults->boolForKey(PreferenceKey::debugMode); }
void AppGroupDefaults::setDebugMode(bool value) { setBool(PreferenceKey::debugMode, value); }
bool AppGroupDefaults::debugShowInspector() const { return m_defaults->boolForKey(PreferenceKey::debugShowInspector); }
void AppGroupDefaults::setDebugShowInspector(bool value) { setBool(PreferenceKey::debugShowInspector, value); }
bool AppGroupDefaults::debugCollapseInspector() const {
    return m_defaults->boolForKey(PreferenceKey::debugCollapseInspector);
}
void AppGroupDefaults::setDebugCollapseInspector(bool value) { setBool(PreferenceKey::debugCollapseInspector, value); }
bool AppGroupDefaults::debugEnableAllApps() const { return m_defaults->boolForKey(PreferenceKey::debugEnableAllApps); }
void AppGroupDefaults::setDebugEnableAllApps(bool value) { setBool(PreferenceKey::debugEnableAllApps, value); }
bool AppGroupDefaults::debugDisableAmplitude() const {
    return m_defaults->boolForKey(PreferenceKey::debugDisableAmplitude);
}
void AppGroupDefaults::setDebugDisableAmplitude(bool value) { setBool(PreferenceKey::debugDisableAmplitude, value); }
bool AppGroupDefaults::debugViewOutlines() const { return m_defaults->boolForKey(PreferenceKey::debugViewOutlines); }
void AppGroupDefaults::setDebugViewOutlines(bool value) { setBool(PreferenceKey::debugViewOutlines, value); }
bool AppGroupDefaults::debugShowWidgetBounds() const {
    return m_defaults->boolForKey(PreferenceKey::debugShowWidgetBounds);
}
void AppGroupDefaults::setDebugShowWidgetBounds(bool value) { setBool(PreferenceKey::debugShowWidgetBounds, value); }

bool AppGroupDefaults::globalPickyMode() const { return m_defaults->boolForKey(PreferenceKey::globalPickyMode); }
void AppGroupDefaults::setGlobalPickyMode(bool value) { setBool(PreferenceKey::globalPickyMode, value); }

std::optional<QString> AppGroupDefaults::motherTongue() const {
    return m_defaults->stringForKey(PreferenceKey::motherTongue);
}
void AppGroupDefaults::setMotherTongue(const QString &value) {
    m_defaults->setObject(PreferenceKey::motherTongue, value);
}

bool AppGroupDefaults::openOnSystemLaunch() const { return trueUnlessStored(PreferenceKey::openOnSystemLaunch); }
void AppGroupDefaults::setOpenOnSystemLaunch(bool value) { setBool(PreferenceKey::openOnSystemLaunch, value); }

bool AppGroupDefaults::showFloatingWidget() const { return trueUnlessStored(PreferenceKey::showFloatingWidget); }
void AppGroupDefaults::setShowFloatingWidget(bool value) { setBool(PreferenceKey::showFloatingWidget, value); }

bool AppGroupDefaults::showPremiumRecommendations() const {
    return trueUnlessStored(PreferenceKey::showPremiumRecommendations);
}
void AppGroupDefaults::setShowPremiumRecommendations(bool value) {
    setBool(PreferenceKey::showPremiumRecommendations, value);
}

bool AppGroupDefaults::showMenuBarExtrasIcon() const { return trueUnlessStored(PreferenceKey::showMenuBarExtrasIcon); }
void AppGroupDefaults::setShowMenuBarExtrasIcon(bool value) {
    if (!value)
        setShowFloatingWidget(true);
    setBool(PreferenceKey::showMenuBarExtrasIcon, value);
}

bool AppGroupDefaults::forcePreferredLanguages() const {
    return m_defaults->boolForKey(PreferenceKey::forcePreferredLanguages);
}
void AppGroupDefaults::setForcePreferredLanguages(bool value) {
    setBool(PreferenceKey::forcePreferredLanguages, value);
}

bool AppGroupDefaults::useOxfordSpelling() const { return m_defaults->boolForKey(PreferenceKey::useOxfordSpelling); }
void AppGroupDefaults::setUseOxfordSpelling(bool value) { setBool(PreferenceKey::useOxfordSpelling, value); }

bool AppGroupDefaults::hasAgreedToChatHistoryStorage() const {
    return m_defaults->boolForKey(PreferenceKey::hasAgreedToChatHistoryStorage);
}
void AppGroupDefaults::setHasAgreedToChatHistoryStorage(bool value) {
    setBool(PreferenceKey::hasAgreedToChatHistoryStorage, value);
}

QString AppGroupDefaults::customServerURL() const {
    return m_defaults->stringForKey(PreferenceKey::customServerURL).value_or(QString());
}
void AppGroupDefaults::setCustomServerURL(const QString &value) {
    m_defaults->setObject(PreferenceKey::customServerURL, value);
}

QString AppGroupDefaults::serverType() const {
    return m_defaults->stringForKey(PreferenceKey::serverType).value_or(QStringLiteral("cloud"));
}
void AppGroupDefaults::setServerType(const QString &value) { m_defaults->setObject(PreferenceKey::serverType, value); }

qint64 AppGroupDefaults::appliedSuggestions() const {
    const QVariant value = m_defaults->object(PreferenceKey::appliedSuggestions);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toLongLong();
    default:
        return 0;
    }
}
void AppGroupDefaults::setAppliedSuggestions(qint64 value) {
    m_defaults->setObject(PreferenceKey::appliedSuggestions, value);
}

#define ORTHOVA_DATE_PREFERENCE(getter, setter)                                                       \
    std::optional<QDateTime> AppGroupDefaults::getter() const { return date(PreferenceKey::getter); } \
    void AppGroupDefaults::setter(const std::optional<QDateTime> &value) { setDate(PreferenceKey::getter, value); }

ORTHOVA_DATE_PREFERENCE(safariExtensionHintLastShown, setSafariExtensionHintLastShown)
ORTHOVA_DATE_PREFERENCE(chromeExtensionHintLastShown, setChromeExtensionHintLastShown)
ORTHOVA_DATE_PREFERENCE(firefoxExtensionHintLastShown, setFirefoxExtensionHintLastShown)
ORTHOVA_DATE_PREFERENCE(enablePagesHintLastShown, setEnablePagesHintLastShown)
ORTHOVA_DATE_PREFERENCE(enableTelegramHintLastShown, setEnableTelegramHintLastShown)
ORTHOVA_DATE_PREFERENCE(enableWhatsAppHintLastShown, setEnableWhatsAppHintLastShown)
ORTHOVA_DATE_PREFERENCE(enableOutlookHintLastShown, setEnableOutlookHintLastShown)
ORTHOVA_DATE_PREFERENCE(enableScrivenerHintLastShown, setEnableScrivenerHintLastShown)
ORTHOVA_DATE_PREFERENCE(termsAcceptedDate, setTermsAcceptedDate)
ORTHOVA_DATE_PREFERENCE(firstUse, setFirstUse)
ORTHOVA_DATE_PREFERENCE(termsJuly2026LastDismissed, setTermsJuly2026LastDismissed)
ORTHOVA_DATE_PREFERENCE(lastCheckedForAutoUpdateInstall, setLastCheckedForAutoUpdateInstall)
ORTHOVA_DATE_PREFERENCE(lastShownUninstallFeedbackPrompt, setLastShownUninstallFeedbackPrompt)

#undef ORTHOVA_DATE_PREFERENCE

const QUrl &AppGroupDefaults::apiBaseURL() {
    static const QUrl address = apiBaseURL(*Configuration::shared());
    return address;
}

QUrl AppGroupDefaults::apiBaseURL(const Configuration &configuration) {
    const QString localBackendAddress = ServiceAddress::localBackendAddress(configuration, QStringLiteral("/v2/"));
    const QString configured = configuration.value(QStringLiteral("api_base_url"), localBackendAddress);
    const QUrl address(configured, QUrl::StrictMode);
    const bool usable = address.isValid() && !address.host().isEmpty() &&
                        (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
    if (usable)
        return address;
    appLogger(u"Settings")
        .error("api_base_url %{public}s is not an absolute http(s) address; using %{public}s", configured,
               localBackendAddress);
    return QUrl(localBackendAddress);
}

QList<AppInfo> AppGroupDefaults::enabledAppList() {
    if (const std::optional<QStringList> stored = enabledApps())
        return appsFrom(*stored);
    const QList<AppInfo> &defaults = AppInfo::defaultEnabled();
    setEnabledApps(bundleIDsOf(defaults));
    return defaults;
}

void AppGroupDefaults::setEnabledAppList(const std::optional<QList<AppInfo>> &apps) {
    setEnabledApps(bundleIDsOf(apps));
}

QList<AppInfo> AppGroupDefaults::blockedAppList() const { return appsFrom(blockedApps().value_or(QStringList())); }

void AppGroupDefaults::setBlockedAppList(const std::optional<QList<AppInfo>> &apps) {
    setBlockedApps(bundleIDsOf(apps));
}

QList<PreferredUserLanguage> AppGroupDefaults::preferredLanguages() const {
    QList<PreferredUserLanguage> languages;
    const QString stored = m_defaults->stringForKey(PreferenceKey::preferredLanguages).value_or(QString());
    for (const QString &item : stored.split(itemSeparator, Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(nameSeparator, Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        if (const std::optional<PreferredUserLanguage> language = PreferredUserLanguage::fromRawValue(parts.first()))
            languages.append(*language);
    }
    return languages;
}

void AppGroupDefaults::setPreferredLanguages(const QList<PreferredUserLanguage> &languages) {
    QStringList items;
    items.reserve(languages.size());
    for (const PreferredUserLanguage language : languages)
        items.append(language.rawValue() + nameSeparator + language.nativeName());
    m_defaults->setObject(PreferenceKey::preferredLanguages, items.join(itemSeparator));
}

std::map<QString, SupportedLanguageVariant> AppGroupDefaults::languageVariants() const {
    std::map<QString, SupportedLanguageVariant> variants;
    for (const VariantKey &entry : variantKeys) {
        const std::optional<QString> stored = m_defaults->stringForKey(entry.key);
        const std::optional<SupportedLanguageVariant> variant =
            stored ? SupportedLanguageVariant::fromVariantCode(*stored) : std::nullopt;
        variants.insert_or_assign(entry.languageCode, variant.value_or(entry.fallback));
    }
    return variants;
}

void AppGroupDefaults::setPreferredLanguageVariants(const QStringList &variantCodes) {
    // Backwards, so that the first code of a language is written last and stays.
    for (auto code = variantCodes.crbegin(); code != variantCodes.crend(); ++code) {
        const std::optional<SupportedLanguageVariant> variant = SupportedLanguageVariant::fromVariantCode(*code);
        if (!variant) {
            appLogger(u"Settings")
                .error("%s > Skipping unsupported variant code: %s", "setPreferredLanguageVariants(variantCodes:)",
                       *code);
            continue;
        }
        for (const VariantKey &entry : variantKeys)
            if (entry.languageCode == variant->languageCode())
                m_defaults->setObject(entry.key, variant->rawValue());
    }
}

std::optional<QList<ParaphrasingMode>> AppGroupDefaults::lastUsedParaphrasingModes() const {
    const std::optional<QStringList> ids = textList(PreferenceKey::lastUsedParaphrasingModes);
    if (!ids)
        return std::nullopt;
    QList<ParaphrasingMode> modes;
    for (const QString &id : *ids)
        if (const std::optional<ParaphrasingMode> mode = ParaphrasingMode::fromRawValue(id))
            modes.append(*mode);
    return modes;
}

void AppGroupDefaults::setLastUsedParaphrasingModes(const std::optional<QList<ParaphrasingMode>> &modes) {
    if (!modes) {
        m_defaults->removeObject(PreferenceKey::lastUsedParaphrasingModes);
        return;
    }
    QVariantList ids;
    ids.reserve(modes->size());
    for (const ParaphrasingMode &mode : *modes)
        ids.append(mode.id);
    m_defaults->setObject(PreferenceKey::lastUsedParaphrasingModes, ids);
}

}  // namespace Orthova
