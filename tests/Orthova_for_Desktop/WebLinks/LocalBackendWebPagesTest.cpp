// Every address the program opens in the browser, served by LocalBackend's stand-in pages.
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "Orthova_for_Desktop/WebLinks/LoginRequests.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Network/URLSession.h"
#include "WebLinksFixture.h"
#include "support/RunTask.h"

#include <QRegularExpression>

using namespace Orthova;
using namespace Platform;

namespace {

struct LocalBackendWebPage {
    int status = 0;
    QString contentType;
    QString text;
};

// The value of a login link as the program reads it: decoded as a query value, then once more.
QString localBackendWebPagesValue(const QMap<QString, QString> &query, const QString &name) {
    return QUrl::fromPercentEncoding(query.value(name).toUtf8());
}

}  // namespace

class LocalBackendWebPages : public WebLinksFixture {
protected:
    void startServer(const nlohmann::json &configuration = nlohmann::json::object()) {
        nlohmann::json withoutGrammar = configuration;
        withoutGrammar["grammar"] = {{"enabled", false}};
        server = std::make_unique<LocalBackend::LocalBackendServer>(
            LocalBackend::LocalBackendServer::Options{0, data.filePath(QStringLiteral("data")), withoutGrammar});
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error().description().toStdString();
        configure({{"local_backend_url", server->baseURL().toString().toStdString()}});
    }

    LocalBackendWebPage get(const QUrl &url) {
        const auto result = TestSupport::runToCompletion(session.data(URLRequest(url)));
        const auto response = std::dynamic_pointer_cast<const HTTPURLResponse>(result.response);
        if (!response)
            return {};
        return {response->statusCode(), response->value(QStringLiteral("Content-Type")).value_or(QString()),
                QString::fromUtf8(result.data)};
    }

    // The login links of the app-login page, as the browser would hand them over.
    QList<QUrl> loginLinks(const QUrl &page = URL::appLoginPage()) { return linksOf(get(page)); }
    static QList<QUrl> linksOf(const LocalBackendWebPage &page) {
        EXPECT_EQ(page.status, 200);
        EXPECT_TRUE(page.text.contains(QStringLiteral("local stand-in")));
        QList<QUrl> links;
        static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        for (const QRegularExpressionMatch &match : href.globalMatch(page.text)) {
            QString link = match.captured(1);
            link.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            links.append(QUrl(link, QUrl::StrictMode));
        }
        return links;
    }

    QTemporaryDir data;
    std::unique_ptr<LocalBackend::LocalBackendServer> server;
    URLSession session;
};

TEST_F(LocalBackendWebPages, EveryAddressTheProgramOpensAnswersAStandInPage) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    std::vector<std::pair<std::string, QUrl>> pages = {
        {"premium", URL::premiumPage()},
        {"register", URL::registerPage()},
        {"desktop app survey", URL::desktopAppSurvey()},
        {"legal", URL::legalPage()},
        {"survey", URL::desktopSurvey(QStringLiteral("Quit Application Alert")).value_or(QUrl())},
        {"support", URL::supportDesk()},
        {"chrome", URL::chromeExtensionStorePage()},
        {"firefox", URL::firefoxAddOnPage().value_or(QUrl())},
    };
    for (const HelpArticleLanguage language :
         {HelpArticleLanguage::de, HelpArticleLanguage::en, HelpArticleLanguage::es, HelpArticleLanguage::fr})
        pages.emplace_back("help " + std::to_string(int(language)), URL::accessibilityPermissionHelp(language));
    for (const char *locale : {"de_DE", "fr_FR", "nl_NL", "es_ES", "pt_PT", "it_IT", "C"}) {
        const ScopedLocale scoped{QLocale(QString::fromLatin1(locale))};
        pages.emplace_back(std::string("privacy ") + locale, URL::privacyPolicy());
        pages.emplace_back(std::string("terms ") + locale, URL::termsOfService());
    }
    for (const auto &[name, url] : pages) {
        ASSERT_EQ(url.host(), QStringLiteral("127.0.0.1")) << name;
        const LocalBackendWebPage page = get(url);
        EXPECT_EQ(page.status, 200) << name << " " << url.toString().toStdString();
        EXPECT_TRUE(page.contentType.startsWith(QStringLiteral("text/html"))) << name;
        EXPECT_TRUE(page.text.contains(QStringLiteral("local stand-in"))) << name;
    }
    // The editor's pages belong to the editor's own route, which without a session shows its login.
    const LocalBackendWebPage account = get(URL::accountSettings());
    EXPECT_EQ(account.status, 200);
    EXPECT_TRUE(account.text.contains(QStringLiteral("Sign in to the Orthova editor")));
}

TEST_F(LocalBackendWebPages, AppLoginListsOneLinkPerAccountWithItsId) {
    ASSERT_NO_FATAL_FAILURE(startServer(nlohmann::json::parse(R"({"accounts":[
        {"userName":"ann+x@example.com","token":"a&b=c%d","premium":true},
        {"userName":"bob@example.com","token":"bob-token","userId":42}]})")));
    const QList<QUrl> links = loginLinks();
    ASSERT_EQ(links.size(), 2);
    const struct {
        const char *user;
        const char *userId;
        const char *token;
    } expected[] = {{"ann+x@example.com", "1", "a&b=c%d"}, {"bob@example.com", "42", "bob-token"}};
    for (qsizetype index = 0; index < links.size(); ++index) {
        const QUrl &link = links[index];
        EXPECT_EQ(link.scheme(), QStringLiteral("orthova"));
        EXPECT_EQ(link.host(), QStringLiteral("login"));
        const QMap<QString, QString> query = queryParameters(link).value_or(QMap<QString, QString>());
        EXPECT_EQ(localBackendWebPagesValue(query, QStringLiteral("user")), QString::fromUtf8(expected[index].user));
        EXPECT_EQ(query.value(QStringLiteral("userId")), QString::fromUtf8(expected[index].userId));
        EXPECT_EQ(localBackendWebPagesValue(query, QStringLiteral("token")), QString::fromUtf8(expected[index].token));
    }
}

TEST_F(LocalBackendWebPages, AppLoginWithoutATableListsTheLocalAccount) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QList<QUrl> links = loginLinks();
    ASSERT_EQ(links.size(), 1);
    const QMap<QString, QString> query = queryParameters(links.front()).value_or(QMap<QString, QString>());
    EXPECT_EQ(QStringList(query.keys()), QStringList({"token", "user", "userId"}));
    EXPECT_EQ(query.value(QStringLiteral("userId")), QStringLiteral("1"));
}

// The sign-in page the program opens carries its state into every link, and the program honours
// each state once; a page asked without the program's state, or with a state that is not its
// random value, lists links the program ignores.
TEST_F(LocalBackendWebPages, TheSignInPagesLinksBringTheProgramsStateBackOnce) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    LoginRequests &requests = *LoginRequests::shared();
    const QList<QUrl> answered = loginLinks(requests.pageAsking(URL::appLoginPage()));
    ASSERT_EQ(answered.size(), 1);
    EXPECT_TRUE(requests.redeem(answered.front()));
    EXPECT_FALSE(requests.redeem(answered.front()));

    const QList<QUrl> unasked = loginLinks();
    ASSERT_EQ(unasked.size(), 1);
    EXPECT_FALSE(requests.redeem(unasked.front()));

    QUrl hostile = URL::appLoginPage();
    hostile.setQuery(QStringLiteral("state=%22%3E%3Cscript%3E&state=x%26token%3Devil"));
    const LocalBackendWebPage page = get(hostile);
    EXPECT_FALSE(page.text.contains(QStringLiteral("script"))) << page.text.toStdString();
    for (const QUrl &link : linksOf(page))
        EXPECT_FALSE(queryParameters(link).value_or(QMap<QString, QString>()).contains(QStringLiteral("state")));
}
