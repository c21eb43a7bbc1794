#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Orthova_for_Desktop/Utilities/StringExtensions.h"
#include "Orthova_for_Desktop/WebLinks/CheckingIndicatorAnimation.h"
#include "Orthova_for_Desktop/WebLinks/WebPageOpener.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "WebLinksFixture.h"

#include <QUrlQuery>

using namespace Orthova;
using namespace Platform;

namespace {

struct LegalCase {
    const char *locale;
    const char *folder;
};

// The items of the survey's query, in their order, with their values decoded from Base64.
std::vector<std::pair<QString, QString>> webLinksSurveyItems(const QUrl &url) {
    std::vector<std::pair<QString, QString>> items;
    for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        items.emplace_back(name, QString::fromUtf8(QByteArray::fromBase64(value.toLatin1())));
    return items;
}

QStringList webLinksNames(const std::vector<std::pair<QString, QString>> &items) {
    QStringList names;
    for (const auto &item : items)
        names.append(item.first);
    return names;
}

}  // namespace

class WebLinks : public WebLinksFixture {};

TEST_F(WebLinks, LegalPagesFollowTheLocaleLanguage) {
    const LegalCase cases[] = {{"de_DE", "/de"}, {"pt_PT", "/pt-BR"}, {"pt_BR", "/pt-BR"},
                               {"nl_NL", "/nl"}, {"fr_CA", "/fr"},    {"es_MX", "/es"},
                               {"it_IT", ""},    {"C", ""},           {"en_US", ""}};
    for (const LegalCase &legal : cases) {
        const ScopedLocale locale{QLocale(QString::fromLatin1(legal.locale))};
        const QString folder = QString::fromLatin1(legal.folder);
        EXPECT_EQ(URL::privacyPolicy().toString(), QStringLiteral("https://web.example") + folder + "/legal/privacy")
            << legal.locale;
        EXPECT_EQ(URL::termsOfService().toString(), QStringLiteral("https://web.example") + folder + "/legal/terms")
            << legal.locale;
    }
}

TEST_F(WebLinks, PagesOfTheWebHostKeepItsPort) {
    configure({{"local_backend_url", "http://127.0.0.1:8081"}});
    EXPECT_EQ(URL::registerPage().toString(), QStringLiteral("http://127.0.0.1:8081/register"));
    EXPECT_EQ(URL::premiumPage().toString(), QStringLiteral("http://127.0.0.1:8081/premium?utm_source=macos_app"));
    EXPECT_EQ(URL::webHostRoot().toString(), QStringLiteral("http://127.0.0.1:8081/"));
    EXPECT_EQ(URL::accountSettings().path(), QStringLiteral("/editor/settings/account"));
}

TEST_F(WebLinks, SurveyWithoutAccountHasSevenItemsInOrder) {
    const ScopedLocale locale{QLocale(QStringLiteral("de_AT"))};
    const std::optional<QUrl> survey = URL::desktopSurvey(QStringLiteral("Quit Application Alert"));
    ASSERT_TRUE(survey);
    EXPECT_EQ(survey->path(), QStringLiteral("/desktop-survey/"));
    const auto items = webLinksSurveyItems(*survey);
    EXPECT_EQ(webLinksNames(items), QStringList({"os", "av", "sv", "osl", "pl", "lv", "des"}));
    const std::vector<std::pair<QString, QString>> expected = {
        {"os", "macos"}, {"av", Bundle::main().versionString()}, {"sv", osVersionString()},         {"osl", "de_AT"},
        {"pl", ""},      {"lv", "en-US, de-DE, pt-BR, ca-ES"},   {"des", "Quit Application Alert"},
    };
    EXPECT_EQ(items, expected);
    // An empty list is the Base64 of nothing: an empty value.
    EXPECT_TRUE(survey->toString(QUrl::FullyEncoded).contains(QStringLiteral("&pl=&")));
}

TEST_F(WebLinks, SurveyWithAccountEndsWithNameAndId) {
    account->username_ = QStringLiteral("ada@example.org");
    account->userId_ = 42;
    store->setPreferredLanguages({PreferredUserLanguage::de, PreferredUserLanguage::fr});
    store->setPreferredLanguageVariants({QStringLiteral("de-CH"), QStringLiteral("en-GB")});
    const auto items = webLinksSurveyItems(*URL::desktopSurvey(QStringLiteral("Rating Prompt")));
    EXPECT_EQ(webLinksNames(items), QStringList({"os", "av", "sv", "osl", "pl", "lv", "des", "eml", "uid"}));
    EXPECT_EQ(items[4].second, QStringLiteral("de, fr"));
    EXPECT_EQ(items[5].second, QStringLiteral("en-GB, de-CH, pt-BR, ca-ES"));
    EXPECT_EQ(items[7].second, QStringLiteral("ada@example.org"));
    EXPECT_EQ(items[8].second, QStringLiteral("42"));
}

TEST_F(WebLinks, SurveyOfAProgramWithoutAccountNamesNoUser) {
    account->username_ = QStringLiteral("ada@example.org");
    account->userId_ = 42;
    const std::optional<QUrl> survey = URL::desktopSurveyWithoutAccount(QStringLiteral("Uninstall Helper"));
    ASSERT_TRUE(survey);
    const auto items = webLinksSurveyItems(*survey);
    EXPECT_EQ(webLinksNames(items), QStringList({"os", "av", "sv", "osl", "pl", "lv", "des"}));
    EXPECT_EQ(items.back().second, QStringLiteral("Uninstall Helper"));
}

TEST_F(WebLinks, SurveyPlusGoesOutEncodedAndFormDecodesBack) {
    // Two question marks and ">" are "Pz8+" in Base64: its "+" must reach the server as "%2B", not as a blank.
    const QString source = QStringLiteral(
        "?"
        "?>");
    ASSERT_TRUE(base64Encoded(source).contains(u'+'));
    const QUrl survey = *URL::desktopSurvey(source);
    const QString wire = survey.toString(QUrl::FullyEncoded);
    EXPECT_TRUE(wire.contains(QStringLiteral("des=Pz8%2B"))) << wire.toStdString();
    EXPECT_FALSE(survey.query(QUrl::FullyEncoded).contains(u'+'));
    // A form decoder turns "+" into a blank, "%2B" into "+".
    QString formValue = QUrlQuery(survey).queryItemValue(QStringLiteral("des"), QUrl::FullyEncoded);
    formValue.replace(u'+', u' ');
    const QByteArray decoded = QByteArray::fromPercentEncoding(formValue.toLatin1());
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(decoded)), source);
}

TEST_F(WebLinks, HelpArticleLanguageFallsBackToEnglish) {
    EXPECT_EQ(helpArticleLanguage(QStringLiteral("de")), HelpArticleLanguage::de);
    EXPECT_EQ(helpArticleLanguage(QStringLiteral("fr")), HelpArticleLanguage::fr);
    EXPECT_EQ(helpArticleLanguage(QStringLiteral("es")), HelpArticleLanguage::es);
    for (const char *code : {"en", "pt", "it", ""})
        EXPECT_EQ(helpArticleLanguage(QString::fromLatin1(code)), HelpArticleLanguage::en) << code;
    const ScopedLocale locale{QLocale::c()};
    EXPECT_EQ(helpArticleLanguage(currentLanguageCode()), HelpArticleLanguage::en);
}

TEST_F(WebLinks, OtherHostsAreServiceKeysSetUnsetOrRefused) {
    struct KeyCase {
        const char *key;
        const char *defaultPath;
        QUrl (*address)();
    };
    const KeyCase cases[] = {
        {"support_url", "/support/", &URL::supportDesk},
        {"chrome_store_url", "/extensions/chrome/", &URL::chromeExtensionStorePage},
        {"firefox_addon_url", "/extensions/firefox/", [] { return URL::firefoxAddOnPage().value_or(QUrl()); }},
    };
    for (const KeyCase &keyCase : cases) {
        const std::string key = keyCase.key;
        configure({{"local_backend_url", "http://127.0.0.1:9100"}});
        EXPECT_EQ(keyCase.address().toString(), QStringLiteral("http://127.0.0.1:9100") + keyCase.defaultPath) << key;
        configure({{"local_backend_url", "http://127.0.0.1:9100"}, {key, "https://store.example/page"}});
        EXPECT_EQ(keyCase.address().toString(), QStringLiteral("https://store.example/page")) << key;
        // Plain http to another host never serves: LocalBackend's page does.
        configure({{"local_backend_url", "http://127.0.0.1:9100"}, {key, "http://store.example/page"}});
        EXPECT_EQ(keyCase.address().toString(), QStringLiteral("http://127.0.0.1:9100") + keyCase.defaultPath) << key;
    }
}

TEST_F(WebLinks, HelpArticlesAppendTheirPathToTheHelpHost) {
    configure({{"local_backend_url", "http://127.0.0.1:9100"}});
    EXPECT_EQ(URL::accessibilityPermissionHelp(HelpArticleLanguage::de).toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.1:9100/help/de/support/solutions/articles/"
                             "44002441256-orthova-f%C3%BCr-desktop-und-macos-bedienungshilfen"));
    configure({{"help_url", "https://help.example/"}});
    EXPECT_EQ(URL::accessibilityPermissionHelp(HelpArticleLanguage::fr).toString(QUrl::FullyEncoded),
              QStringLiteral("https://help.example/fr/support/solutions/articles/"
                             "44002441256-autorisations-d-acc%C3%A8s-orthova-pour-pc-et-macos"));
    configure({{"help_url", "http://help.example/"}, {"local_backend_url", "http://127.0.0.1:9100"}});
    EXPECT_TRUE(URL::accessibilityPermissionHelp(HelpArticleLanguage::en)
                    .toString()
                    .startsWith(QStringLiteral("http://127.0.0.1:9100/help/en/support/")));
}

TEST_F(WebLinks, AccessibilitySettingsAddressIsEmptyUnlessConfigured) {
    EXPECT_TRUE(URL::accessibilityPrivacySettings().isEmpty());
    configure({{"accessibility_settings_url", "settings://accessibility"}});
    EXPECT_EQ(URL::accessibilityPrivacySettings().toString(), QStringLiteral("settings://accessibility"));
}

TEST_F(WebLinks, OpenersRecordTheirEventWithTheAddressAndOpenIt) {
    openLoginPage(TrackerContext::menu_bar);
    openRegisterPage(TrackerContext::suggestion_card);
    ASSERT_EQ(tracker->events.size(), 2u);
    EXPECT_EQ(tracker->events[0].event, TrackerEvent::clicked_login_button);
    EXPECT_EQ(tracker->events[0].context, TrackerContext::menu_bar);
    EXPECT_EQ(tracker->events[0].properties,
              QVariantMap({{"url", QStringLiteral("https://web.example/app-login/desktop")}}));
    EXPECT_EQ(tracker->events[1].event, TrackerEvent::clicked_sign_up_button);
    EXPECT_EQ(tracker->events[1].properties, QVariantMap({{"url", QStringLiteral("https://web.example/register")}}));
    // The simulated workspace records the addresses: no browser starts. The login page goes with
    // the program's one-time state, which the event leaves out.
    ASSERT_EQ(workspace->openedUrls().size(), 2u);
    const QUrl login = workspace->openedUrls()[0];
    EXPECT_EQ(login.adjusted(QUrl::RemoveQuery), QUrl("https://web.example/app-login/desktop"));
    EXPECT_EQ(QUrlQuery(login).queryItemValue(QStringLiteral("state")).size(), 43);
    EXPECT_EQ(workspace->openedUrls()[1], QUrl("https://web.example/register"));
}

TEST(WebLinksAnimation, CheckingIndicatorEasesInAndOutOver400ms) {
    const Animation &animation = checkingIndicatorAnimation();
    EXPECT_EQ(animation.duration, std::chrono::milliseconds(400));
    EXPECT_NEAR(animation.curve.valueForProgress(0.5), 0.5, 0.01);
    EXPECT_LT(animation.curve.valueForProgress(0.1), 0.1);
    EXPECT_GT(animation.curve.valueForProgress(0.9), 0.9);
}
