#include "LocalBackend/Routes/impl/EditorRoutes.h"

#include "LocalBackend/Checking/Checker.h"
#include "LocalBackend/Routes/impl/Accounts.h"
#include "Platform/Json/JsonReader.h"

#include <QFile>
#include <QString>

#include <openssl/rand.h>

#include <map>
#include <memory>
#include <mutex>

// Static libraries drop resources nobody references. (Q_INIT_RESOURCE must be used outside any
// namespace.)
static void initializeEditorPageResources() { Q_INIT_RESOURCE(LocalBackendEditor); }

namespace LocalBackend {

namespace {

const char *const editorContentSecurityPolicy =
    "default-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";

// Signed-in sessions by cookie value: the user's e-mail.
class EditorSessions {
public:
    std::optional<std::string> start(const std::string &email) {
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            return std::nullopt;
        static const char digits[] = "0123456789abcdef";
        std::string id;
        for (const unsigned char byte : bytes) {
            id += digits[byte >> 4];
            id += digits[byte & 0x0f];
        }
        const std::lock_guard lock(m_mutex);
        m_sessions[id] = email;
        return id;
    }

    // The e-mail of the request's session.
    std::optional<std::string> of(const RouteRequest &request) const {
        const std::optional<std::string> cookies = request.header("Cookie");
        if (!cookies)
            return std::nullopt;
        const std::string prefix = std::string(editorSessionCookie) + '=';
        for (const QString &cookie : QString::fromStdString(*cookies).split(u';')) {
            const std::string item = cookie.trimmed().toStdString();
            if (item.rfind(prefix, 0) != 0)
                continue;
            const std::lock_guard lock(m_mutex);
            const auto session = m_sessions.find(item.substr(prefix.size()));
            if (session != m_sessions.end())
                return session->second;
        }
        return std::nullopt;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_sessions;
};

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

RouteReply editorLogin(const RouteRequest &request, const std::vector<Account> &accounts, EditorSessions &sessions) {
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
    reply.headers.emplace_back("Set-Cookie",
                               std::string(editorSessionCookie) + '=' + *session + "; HttpOnly; SameSite=Lax; Path=/");
    return reply;
}

RouteReply editorCheck(const RouteRequest &request) {
    const nlohmann::json body = jsonObjectBody(request);
    const Platform::JsonReader object(body);
    CheckRequest check;
    check.text = icu::UnicodeString::fromUTF8(object[QStringLiteral("text")].string().toStdString());
    if (check.text.length() > 100000)
        throw RouteError(413, "The text is longer than 100000 characters", "TextTooLong");
    check.language.language = "auto";
    // Short texts tell no language: they are read as English.
    check.language.preferredLanguages = {"en"};
    nlohmann::json matches = nlohmann::json::array();
    if (const std::optional<CheckResult> result = checkText(check)) {
        for (const CheckMatch &match : result->matches) {
            matches.push_back({{"offset", match.offset},
                               {"length", match.length},
                               {"message", match.message},
                               {"replacements", match.replacements}});
        }
    }
    return {200, {{"matches", std::move(matches)}}};
}

}  // namespace

void registerEditorRoutes(RouteTable &routes, const nlohmann::json &configuration) {
    initializeEditorPageResources();
    const auto accounts = std::make_shared<const std::vector<Account>>(accountsFrom(configuration));
    const auto sessions = std::make_shared<EditorSessions>();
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
    routes.post("/editor/api/check", [sessions](const RouteRequest &request) {
        if (!sessions->of(request))
            throw RouteError(401, "Sign in to check texts", "NotSignedIn");
        return editorCheck(request);
    });
}

}  // namespace LocalBackend
