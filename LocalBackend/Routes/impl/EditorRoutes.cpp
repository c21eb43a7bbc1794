#include "LocalBackend/Routes/impl/EditorRoutes.h"

#include "LocalBackend/Routes/impl/Accounts.h"
#include "LocalBackend/Routes/impl/TextFindings.h"
#include "LocalBackend/Routes/impl/WebSessions.h"
#include "Platform/Json/JsonReader.h"

#include <QFile>
#include <QString>

#include <memory>

// Static libraries drop resources nobody references. (Q_INIT_RESOURCE must be used outside any
// namespace.)
static void initializeEditorPageResources() { Q_INIT_RESOURCE(LocalBackendEditor); }

namespace LocalBackend {

namespace {

const char *const editorContentSecurityPolicy =
    "default-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";

std::string editorResource(const char *name) {
    QFile file(QStringLiteral(":/localbackend/editor/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw RouteError(500, std::string("The editor's ") + name + " is missing");
    return file.readAll().toStdString();
}

RouteReply editorPage(std::string contentType, std::string bytes, int status = 200) {
    RouteReply reply = rawReply(std::move(contentType), std::move(bytes));
    reply.status = status;
    reply.headers = {{"Content-Security-Policy", editorContentSecurityPolicy}, {"Cache-Control", "no-store"}};
    return reply;
}

RouteReply editorRedirect(const std::string &location) {
    RouteReply reply = editorPage("text/plain; charset=utf-8", "", 302);
    reply.headers.emplace_back("Location", location);
    return reply;
}

RouteReply editorLoginPage(const QString &notice) {
    const QString html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<title>Sign in (local stand-in)</title><link rel=\"stylesheet\" href=\"/editor/editor.css\"></head>\n"
            "<body class=\"login\"><h1>Sign in to the Orthova editor</h1>\n"
            "<p>This is a local stand-in for the web login.</p>\n%1"
            "<p><a href=\"/app-login/desktop\">Sign in with the desktop app</a></p>\n</body></html>\n")
            .arg(notice.isEmpty() ? QString()
                                  : QStringLiteral("<p class=\"notice\">%1</p>\n").arg(notice.toHtmlEscaped()));
    return editorPage("text/html; charset=utf-8", html.toStdString());
}

RouteReply editorMainPage(const std::string &section, const std::string &email) {
    QString html = QString::fromStdString(editorResource("editor.html"));
    html.replace(QStringLiteral("{{section}}"), QString::fromStdString(section).toHtmlEscaped());
    html.replace(QStringLiteral("{{email}}"), QString::fromStdString(email).toHtmlEscaped());
    return editorPage("text/html; charset=utf-8", html.toStdString());
}

RouteReply editorLogin(const RouteRequest &request, const std::vector<Account> &accounts, WebSessions &sessions) {
    const std::string token = request.queryValue("addon_token").value_or("");
    std::string email = request.queryValue("email").value_or("");
    if (accounts.empty()) {
        if (token.empty())
            return editorLoginPage(QStringLiteral("The sign-in link carries no token."));
    } else {
        const Account *account = accountWithToken(accounts, token);
        if (!account)
            return editorLoginPage(QStringLiteral("This token is not known to the server."));
        email = account->userName;
    }
    const std::optional<std::string> session = sessions.start(email);
    if (!session)
        throw RouteError(500, "No random bytes for a session");
    RouteReply reply = editorRedirect("/editor");
    reply.headers.emplace_back("Set-Cookie", sessions.cookie(*session, "/"));
    return reply;
}

RouteReply editorCheck(const RouteRequest &request, const std::shared_ptr<const GrammarEngine> &grammar) {
    const nlohmann::json body = jsonObjectBody(request);
    const Platform::JsonReader object(body);
    return {200, {{"matches", localTextFindings(object[QStringLiteral("text")].string().toStdString(), grammar)}}};
}

}  // namespace

void registerEditorRoutes(RouteTable &routes, const nlohmann::json &configuration,
                          std::shared_ptr<const GrammarEngine> grammar) {
    initializeEditorPageResources();
    const auto accounts = std::make_shared<const std::vector<Account>>(accountsFrom(configuration));
    const auto sessions = std::make_shared<WebSessions>(editorSessionCookie);
    const auto signedIn = [sessions](std::function<RouteReply(const RouteRequest &, const std::string &)> page) {
        return [sessions, page = std::move(page)](const RouteRequest &request) {
            const std::optional<std::string> email = sessions->of(request);
            return email ? page(request, *email) : editorRedirect("/user-login");
        };
    };

    routes.get("/", [](const RouteRequest &) { return editorRedirect("/editor"); });
    routes.get("/webextension/login", [accounts, sessions](const RouteRequest &request) {
        return editorLogin(request, *accounts, *sessions);
    });
    routes.get("/user-login", [](const RouteRequest &) { return editorLoginPage({}); });
    routes.get("/editor",
               signedIn([](const RouteRequest &, const std::string &email) { return editorMainPage("", email); }));
    for (const char *section : {"dictionary", "style-guide", "account"}) {
        routes.get(std::string("/editor/settings/") + section,
                   signedIn([section](const RouteRequest &, const std::string &email) {
                       return editorMainPage(section, email);
                   }));
    }
    routes.get("/editor/editor.js", [](const RouteRequest &) {
        return editorPage("text/javascript; charset=utf-8", editorResource("editor.js"));
    });
    routes.get("/editor/editor.css", [](const RouteRequest &) {
        return editorPage("text/css; charset=utf-8", editorResource("editor.css"));
    });
    routes.post("/editor/api/check", [sessions, grammar](const RouteRequest &request) {
        if (!sessions->of(request))
            throw RouteError(401, "Sign in to check texts", "NotSignedIn");
        return editorCheck(request, grammar);
    });
}

}  // namespace LocalBackend
