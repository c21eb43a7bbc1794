#include "Orthova_for_Desktop/Settings/AppGroupDefaults.h"

#include "Orthova_for_Desktop/Settings/PreferenceKey.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Settings/UserDefaults.h"

#include <array>

namespace Orthova {

using namespace Platform;

namespace {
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
