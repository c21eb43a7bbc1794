// The local editor's pages and session over plain HTTP, redirects not followed.
#include "LocalBackendTestSupport.h"
#include "support/WaitFor.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <memory>

namespace {

struct EditorAnswer {
    int status = 0;
    QByteArray body;
    QByteArray location;
    QByteArray setCookie;
    QByteArray contentSecurityPolicy;
};

const QByteArray localBackendEditorPolicy =
    "default-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";

class LocalBackendEditor : public LocalBackendTest {
protected:
    explicit LocalBackendEditor(
        nlohmann::json configuration = {{"accounts", {{{"userName", "a<b>@example.com"}, {"token", "known+token"}}}}})
        : LocalBackendTest(std::move(configuration)) {}

    EditorAnswer request(const QString &pathAndQuery, const QByteArray &cookie = {}, const QByteArray &body = {}) {
        QNetworkRequest request(server.baseURL().resolved(QUrl(pathAndQuery)));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!cookie.isEmpty())
            request.setRawHeader("Cookie", cookie);
        std::unique_ptr<QNetworkReply> reply;
        if (body.isEmpty()) {
            reply.reset(network.get(request));
        } else {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            reply.reset(network.post(request, body));
        }
        EXPECT_TRUE(TestSupport::waitFor([&] { return reply->isFinished(); }));
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                reply->rawHeader("Location"), reply->rawHeader("Set-Cookie"),
                reply->rawHeader("Content-Security-Policy")};
    }

    // The session cookie of a sign-in with the token, as the browser sends it back.
    QByteArray signIn(const QString &token) {
        const EditorAnswer answer = request(QStringLiteral("webextension/login?addon_token=%1&email=me%40example.com")
                                                .arg(QString::fromLatin1(QUrl::toPercentEncoding(token))));
        EXPECT_EQ(answer.status, 302);
        return answer.setCookie.split(';').value(0);
    }

    QNetworkAccessManager network;
};

class LocalBackendEditorWithoutTable : public LocalBackendEditor {
protected:
    LocalBackendEditorWithoutTable() : LocalBackendEditor(nlohmann::json::object()) {}
};

}  // namespace

TEST_F(LocalBackendEditor, AKnownTokenStartsASessionInAStrictCookie) {
    const EditorAnswer login = request(QStringLiteral("webextension/login?addon_token=known%2Btoken&email=x%40y"));
    EXPECT_EQ(login.status, 302);
    EXPECT_EQ(login.location, "/editor");
    static const QRegularExpression cookie(
        QStringLiteral("^orthova_editor_session=[0-9a-f]{32}; HttpOnly; SameSite=Lax; Path=/$"));
    EXPECT_TRUE(cookie.match(QString::fromLatin1(login.setCookie)).hasMatch()) << login.setCookie.toStdString();
    EXPECT_NE(signIn(QStringLiteral("known+token")), login.setCookie.split(';').value(0));

    const EditorAnswer editor = request(QStringLiteral("editor"), login.setCookie.split(';').value(0));
    EXPECT_EQ(editor.status, 200);
    EXPECT_TRUE(editor.body.contains("id=\"text\""));
    EXPECT_FALSE(editor.body.contains("<script>"));
    EXPECT_EQ(editor.contentSecurityPolicy, localBackendEditorPolicy);
}

TEST_F(LocalBackendEditor, AnUnknownTokenGetsTheLoginPageInPlaceWithoutACookie) {
    for (const char *token : {"other", "known token", "", "known%2Btoken%2B"}) {
        const EditorAnswer answer =
            request(QStringLiteral("webextension/login?addon_token=%1&email=x").arg(QString::fromLatin1(token)));
        EXPECT_EQ(answer.status, 200) << token;
        EXPECT_TRUE(answer.body.contains("class=\"notice\"")) << token;
        EXPECT_TRUE(answer.body.contains("/app-login/desktop")) << token;
        EXPECT_TRUE(answer.setCookie.isEmpty()) << token;
        EXPECT_EQ(answer.contentSecurityPolicy, localBackendEditorPolicy);
    }
}

TEST_F(LocalBackendEditor, PagesWithoutASessionGoToTheLogin) {
    for (const char *cookie : {"", "orthova_editor_session=00000000000000000000000000000000", "other=1"}) {
        for (const char *path : {"editor", "editor/settings/account"}) {
            const EditorAnswer answer = request(QString::fromLatin1(path), cookie);
            EXPECT_EQ(answer.status, 302) << path << " " << cookie;
            EXPECT_EQ(answer.location, "/user-login") << path << " " << cookie;
        }
    }
    EXPECT_EQ(request(QStringLiteral("")).location, "/editor");
    const EditorAnswer login = request(QStringLiteral("user-login"));
    EXPECT_EQ(login.status, 200);
    EXPECT_TRUE(login.body.contains("local stand-in"));
    EXPECT_EQ(request(QStringLiteral("editor/api/check"), {}, R"({"text":"This is a tset."})").status, 401);
}

TEST_F(LocalBackendEditor, SettingsSectionsAreTheEditorPageOnTheirPanel) {
    const QByteArray session = signIn(QStringLiteral("known+token"));
    const EditorAnswer account = request(QStringLiteral("editor/settings/account"), "a=1; " + session);
    EXPECT_EQ(account.status, 200);
    EXPECT_TRUE(account.body.contains("data-section=\"account\""));
    EXPECT_TRUE(account.body.contains("id=\"text\""));
    // The table's user name, escaped.
    EXPECT_TRUE(account.body.contains("a&lt;b&gt;@example.com"));
    EXPECT_FALSE(account.body.contains("a<b>"));
    EXPECT_EQ(account.contentSecurityPolicy, localBackendEditorPolicy);
    EXPECT_EQ(request(QStringLiteral("editor/settings/dictionary"), session).status, 200);
    EXPECT_EQ(request(QStringLiteral("editor/settings/style-guide"), session).status, 200);
    EXPECT_EQ(request(QStringLiteral("editor/settings/other"), session).status, 404);
    EXPECT_EQ(request(QStringLiteral("editor/editor.js")).contentSecurityPolicy, localBackendEditorPolicy);
}

TEST_F(LocalBackendEditor, TheCheckRouteListsTheLocalCheckersSuggestions) {
    const QByteArray session = signIn(QStringLiteral("known+token"));
    const EditorAnswer answer = request(QStringLiteral("editor/api/check"), session, R"({"text":"This is a tset."})");
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const nlohmann::json matches = nlohmann::json::parse(answer.body.toStdString()).at("matches");
    ASSERT_FALSE(matches.empty());
    EXPECT_EQ(matches[0].at("offset"), 10);
    EXPECT_EQ(matches[0].at("length"), 4);
    EXPECT_EQ(matches[0].at("replacements")[0], "test");
    EXPECT_EQ(request(QStringLiteral("editor/api/check"), session, R"({"txt":1})").status, 400);
}

// The editor window checks as the program does: grammar too, once Harper is ready.
class LocalBackendEditorWithGrammar : public LocalBackendEditor {
protected:
    LocalBackendEditorWithGrammar() : LocalBackendEditor({{"grammar", nlohmann::json::object()}}) {}

    void SetUp() override {
        LocalBackendEditor::SetUp();
        ASSERT_TRUE(harperLoaded()) << "Is Harper installed (scripts/install-deps)?";
    }
};

TEST_F(LocalBackendEditorWithGrammar, TheCheckRouteFindsGrammarAsTheProgramsChecksDo) {
    const QByteArray session = signIn(QStringLiteral("any"));
    const EditorAnswer answer =
        request(QStringLiteral("editor/api/check"), session, R"({"text":"Their is a problem."})");
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const nlohmann::json matches = nlohmann::json::parse(answer.body.toStdString()).at("matches");
    ASSERT_FALSE(matches.empty()) << answer.body.toStdString();
    EXPECT_EQ(matches[0].at("offset"), 0);
    EXPECT_EQ(matches[0].at("length"), 5);
    EXPECT_EQ(matches[0].at("replacements")[0], "There");
}

TEST_F(LocalBackendEditorWithoutTable, AnyNonEmptyTokenSignsIn) {
    const QByteArray session = signIn(QStringLiteral("anything"));
    EXPECT_EQ(request(QStringLiteral("editor"), session).status, 200);
    const EditorAnswer settings = request(QStringLiteral("editor/settings/account"), session);
    EXPECT_TRUE(settings.body.contains("me@example.com"));
    const EditorAnswer empty = request(QStringLiteral("webextension/login?addon_token=&email=x"));
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.setCookie.isEmpty());
}
