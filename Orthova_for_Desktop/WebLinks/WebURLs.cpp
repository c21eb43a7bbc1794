#include "Orthova_for_Desktop/WebLinks/WebURLs.h"

#include "Orthova_for_Desktop/API/API.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Seams/UserAccountStore.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Orthova_for_Desktop/Utilities/StringExtensions.h"
#include "Platform/Configuration/ServiceAddress.h"

#include <QLocale>

#include <utility>
#include <vector>

using namespace Platform;

namespace Orthova {

namespace {

// The address with path appended to its own path (which may be only "/").
QUrl webURLsAppending(QUrl base, const QString &path, const QString &query = {}) {
    QString basePath = base.path(QUrl::FullyEncoded);
    while (basePath.endsWith(u'/'))
        basePath.chop(1);
    base.setPath(basePath + path, QUrl::TolerantMode);
    base.setQuery(query.isEmpty() ? QString() : query);
    base.setFragment(QString());
    return base;
}

QUrl webURLsPage(const QString &path, const QString &query = {}) { return webURLsAppending(webHostURL(), path, query); }

QUrl webURLsService(const char *key, const char *path) {
    return ServiceAddress::service(*Configuration::shared(), QString::fromLatin1(key), QString::fromLatin1(path));
}

// The legal page's folder for the locale's language.
QString webURLsLegalFolder() {
    const QString code = currentLanguageCode();
    if (code == u"de" || code == u"fr" || code == u"nl" || code == u"es")
        return u'/' + code;
    if (code == u"pt")
        return QStringLiteral("/pt-BR");
    return {};
}

// The stored variants of English, German, Portuguese and Catalan, in this order.
QString webURLsSurveyVariants(const AppGroupDefaults &defaults) {
    const std::map<QString, SupportedLanguageVariant> variants = defaults.languageVariants();
    QStringList codes;
    for (const char *language : {"en", "de", "pt", "ca"}) {
        const auto variant = variants.find(QString::fromLatin1(language));
        if (variant != variants.end())
            codes.append(variant->second.rawValue());
    }
    return codes.join(QStringLiteral(", "));
}

std::optional<QUrl> desktopSurveyFor(const QString &source, const std::optional<QString> &username,
                                     const std::optional<qint64> &userId) {
    const QUrl host = webHostURL();
    if (!host.isValid() || host.host().isEmpty())
        return std::nullopt;
    QUrl url = webURLsPage(QStringLiteral("/desktop-survey/"));

    const std::shared_ptr<AppGroupDefaults> defaults = AppGroupDefaults::shared();
    QStringList preferred;
    for (const PreferredUserLanguage &language : defaults->preferredLanguages())
        preferred.append(language.rawValue());

    // In this order; a QVariantMap would sort them.
    std::vector<std::pair<QString, QString>> items = {
        {QStringLiteral("os"), QStringLiteral("macos")},
        {QStringLiteral("av"), Bundle::main().versionString()},
        {QStringLiteral("sv"), osVersionString()},
        {QStringLiteral("osl"), QLocale().name()},
        {QStringLiteral("pl"), preferred.join(QStringLiteral(", "))},
        {QStringLiteral("lv"), webURLsSurveyVariants(*defaults)},
        {QStringLiteral("des"), source},
    };
    if (username)
        items.emplace_back(QStringLiteral("eml"), *username);
    if (userId)
        items.emplace_back(QStringLiteral("uid"), QString::number(*userId));

    // Every value percent-encoded, so that a Base64 "+" goes out as "%2B" and not as a blank.
    QStringList query;
    for (const auto &[name, value] : items)
        query.append(name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(base64Encoded(value))));
    url.setQuery(query.join(u'&'), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

}  // namespace

QString currentLanguageCode() {
    const QLocale locale;
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(locale.language());
}

HelpArticleLanguage helpArticleLanguage(const QString &languageCode) {
    if (languageCode == u"de")
        return HelpArticleLanguage::de;
    if (languageCode == u"es")
        return HelpArticleLanguage::es;
    if (languageCode == u"fr")
        return HelpArticleLanguage::fr;
    return HelpArticleLanguage::en;
}

namespace URL {

QUrl privacyPolicy() { return webURLsPage(webURLsLegalFolder() + QStringLiteral("/legal/privacy")); }
QUrl termsOfService() { return webURLsPage(webURLsLegalFolder() + QStringLiteral("/legal/terms")); }

std::optional<QUrl> desktopSurvey(const QString &source) {
    const std::shared_ptr<UserAccountStore> account = UserAccountStore::shared();
    return desktopSurveyFor(source, account->username(), account->userId());
}

std::optional<QUrl> desktopSurveyWithoutAccount(const QString &source) {
    return desktopSurveyFor(source, std::nullopt, std::nullopt);
}

QUrl accessibilityPermissionHelp(HelpArticleLanguage language) {
    const char *path = nullptr;
    switch (language) {
    case HelpArticleLanguage::de:
        path = "/de/support/solutions/articles/44002441256-orthova-f%C3%BCr-desktop-und-macos-bedienungshilfen";
        break;
    case HelpArticleLanguage::en:
        path = "/en/support/solutions/articles/44002441256-orthova-for-desktop-and-macos-accessibility-permissions";
        break;
    case HelpArticleLanguage::es:
        path =
            "/es/support/solutions/articles/"
            "44002441256-orthova-para-escritorio-y-permisos-de-accesibilidad-para-macos";
        break;
    case HelpArticleLanguage::fr:
        path = "/fr/support/solutions/articles/44002441256-autorisations-d-acc%C3%A8s-orthova-pour-pc-et-macos";
        break;
    }
    return webURLsAppending(webURLsService("help_url", "/help/"), QString::fromLatin1(path));
}

QUrl webHostRoot() { return webURLsPage(QStringLiteral("/")); }
QUrl premiumPage() { return webURLsPage(QStringLiteral("/premium"), QStringLiteral("utm_source=macos_app")); }
QUrl appLoginPage() { return webURLsPage(QStringLiteral("/app-login/desktop")); }
QUrl registerPage() { return webURLsPage(QStringLiteral("/register")); }
QUrl desktopAppSurvey() { return webURLsPage(QStringLiteral("/desktop-app-survey")); }
QUrl legalPage() { return webURLsPage(QStringLiteral("/legal")); }
QUrl accountSettings() { return webURLsPage(QStringLiteral("/editor/settings/account")); }
QUrl supportDesk() { return webURLsService("support_url", "/support/"); }
QUrl accessibilityPrivacySettings() {
    return QUrl(Configuration::shared()->value(QStringLiteral("accessibility_settings_url"), QString()));
}
QUrl chromeExtensionStorePage() { return webURLsService("chrome_store_url", "/extensions/chrome/"); }
std::optional<QUrl> firefoxAddOnPage() {
    const QUrl url = webURLsService("firefox_addon_url", "/extensions/firefox/");
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

}  // namespace URL

}  // namespace Orthova
