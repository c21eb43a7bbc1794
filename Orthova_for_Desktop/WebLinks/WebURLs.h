#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Orthova {

// The four languages of the help centre's articles.
enum class HelpArticleLanguage {
    de,
    en,
    es,
    fr
};

// The language of an article for the locale's language code: en unless it is one of the four.
HelpArticleLanguage helpArticleLanguage(const QString &languageCode);

// The language code of QLocale(); the C locale counts as "en".
QString currentLanguageCode();

// Addresses of the product's pages. Pages of the web host are the configured "web_url" plus
// their path; the other hosts are service keys that default to LocalBackend's stand-in pages.
namespace URL {
// By the locale's language: its own folder for de, fr, nl and es, "/pt-BR" for pt, else none.
QUrl privacyPolicy();
QUrl termsOfService();
// The feedback survey with facts about this installation (and the signed-in user, when there
// is one); nothing when the web host forms no address.
std::optional<QUrl> desktopSurvey(const QString &source);
// The same survey for a program that keeps no account, such as the uninstall helper: it asks
// no account store.
std::optional<QUrl> desktopSurveyWithoutAccount(const QString &source);
QUrl accessibilityPermissionHelp(HelpArticleLanguage language);

QUrl webHostRoot();
QUrl premiumPage();
QUrl appLoginPage();
QUrl registerPage();
QUrl desktopAppSurvey();
QUrl legalPage();
QUrl accountSettings();
QUrl supportDesk();
// Empty unless "accessibility_settings_url" is configured: the desktop has no one address.
QUrl accessibilityPrivacySettings();
QUrl chromeExtensionStorePage();
// Nothing when the configured text is no valid address.
std::optional<QUrl> firefoxAddOnPage();
}  // namespace URL

}  // namespace Orthova
