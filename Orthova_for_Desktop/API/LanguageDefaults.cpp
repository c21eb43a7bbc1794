#include "Orthova_for_Desktop/API/LanguageDefaults.h"

#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/UserDefaults/UserDefaults.h"

using namespace Platform;

namespace Orthova {

namespace {

// The locale's language code ("de" for German in Switzerland); nothing for the C locale.
std::optional<QString> languageCode(const QLocale &locale) {
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return std::nullopt;
    return QLocale::languageToCode(locale.language());
}

void setupMotherTongue(const std::optional<QString> &code, AppGroupDefaults &store) {
    const std::optional<QString> stored = store.motherTongue();
    const std::optional<SupportedLanguage> current = stored ? SupportedLanguage::fromRawValue(*stored) : std::nullopt;
    if (current && current->value() != SupportedLanguage::none)
        return;
    if (code && QStringList({QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("en")}).contains(*code))
        store.setMotherTongue(*code);
}

QCoro::Task<void> setupPreferredLanguages(std::optional<QString> code, AppGroupDefaults &store, QUrl webHost) {
    QStringList codes{QStringLiteral("en")};
    if (code)
        codes.append(*code);
    const std::optional<GeoIpResponse> geoIp = co_await getGeoIpInfo(webHost);
    if (geoIp && geoIp->geoIpLanguages)
        codes.append(*geoIp->geoIpLanguages);
    codes.removeDuplicates();

    QList<PreferredUserLanguage> languages;
    for (const QString &candidate : codes) {
        if (const auto language = PreferredUserLanguage::fromRawValue(candidate))
            languages.append(*language);
    }
    store.setPreferredLanguages(languages);
    store.setPreferredLanguageVariants(QLocale::system().uiLanguages());
}

}  // namespace

void setupLanguageDefaults(const QLocale &locale, AppGroupDefaults &store, QUrl webHost) {
    const std::optional<QString> code = languageCode(locale);
    setupMotherTongue(code, store);
    if (!store.preferredLanguages().isEmpty())
        return;
    startOnMainActor([code, &store, webHost]() { return setupPreferredLanguages(code, store, webHost); });
}

}  // namespace Orthova
