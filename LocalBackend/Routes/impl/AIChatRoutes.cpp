#include "LocalBackend/Routes/impl/AIChatRoutes.h"

#include "LocalBackend/Routes/impl/AIChatTranscripts.h"
#include "LocalBackend/Routes/impl/Accounts.h"
#include "LocalBackend/Routes/impl/TextFindings.h"
#include "LocalBackend/Routes/impl/WebSessions.h"
#include "Platform/Json/JsonReader.h"

#include <QFile>
#include <QString>

#include <memory>

// Static libraries drop resources nobody references. (Q_INIT_RESOURCE must be used outside any
// namespace.)
static void initializeAIChatPageResources() { Q_INIT_RESOURCE(LocalBackendAIChat); }

namespace LocalBackend {

namespace {

const char *const aiChatContentSecurityPolicy =
    "default-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'";
const char *const aiChatAnswer =
    "No AI model runs on this machine, so this chat cannot answer. "
    "Here is what the local checker finds in your message.";

std::string aiChatResource(const char *name) {
    QFile file(QStringLiteral(":/localbackend/ai-chat/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw RouteError(500, std::string("The chat's ") + name + " is missing");
    return file.readAll().toStdString();
}

RouteReply aiChatPage(std::string contentType, std::string bytes) {
    RouteReply reply = rawReply(std::move(contentType), std::move(bytes));
    reply.headers = {{"Content-Security-Policy", aiChatContentSecurityPolicy}, {"Cache-Control", "no-store"}};
    return reply;
}

RouteReply aiChatSignIn(const RouteRequest &request, const std::vector<Account> &accounts, WebSessions &sessions) {
    const nlohmann::json body = jsonObjectBody(request);
    const std::string token = Platform::JsonReader(body)[QStringLiteral("token")].string().toStdString();
    std::string user = "local user";
    if (accounts.empty()) {
        if (token.empty())
            throw invalidCredentials();
    } else {
        const Account *account = accountWithToken(accounts, token);
        if (!account)
            throw invalidCredentials();
        user = account->userName;
    }
    const std::optional<std::string> session = sessions.start(user);
    if (!session)
        throw RouteError(500, "No random bytes for a session");
    RouteReply reply{200, {{"status", "authenticated"}, {"user", user}}};
    reply.headers.emplace_back("Set-Cookie", sessions.cookie(*session, "/ai-chat/"));
    return reply;
}

RouteReply aiChatMessage(const RouteRequest &request, const std::string &session, AIChatTranscripts &transcripts) {
    const nlohmann::json body = jsonObjectBody(request);
    const std::string text = Platform::JsonReader(body)[QStringLiteral("text")].string().toStdString();
    nlohmann::json findings = localTextFindings(text);
    std::string exchange = "You: " + text + "\nChat: " + aiChatAnswer + "\n";
    for (const nlohmann::json &finding : findings)
        exchange += "  - " + finding.at("message").get<std::string>() + "\n";
    transcripts.add(session, std::move(exchange));
    return {200, {{"answer", aiChatAnswer}, {"findings", std::move(findings)}}};
}

}  // namespace

void registerAIChatRoutes(RouteTable &routes, const nlohmann::json &configuration) {
    initializeAIChatPageResources();
    const auto accounts = std::make_shared<const std::vector<Account>>(accountsFrom(configuration));
    const auto sessions = std::make_shared<WebSessions>(aiChatSessionCookie);
    const auto transcripts = std::make_shared<AIChatTranscripts>();
    const auto signedIn = [sessions](std::function<RouteReply(const RouteRequest &, const std::string &)> handle) {
        return [sessions, handle = std::move(handle)](const RouteRequest &request) {
            const std::optional<std::string> session = sessions->idOf(request);
            if (!session)
                throw RouteError(401, "Sign in to chat", "NotSignedIn");
            return handle(request, *session);
        };
    };

    routes.get("/ai-chat/", [](const RouteRequest &) {
        return aiChatPage("text/html; charset=utf-8", aiChatResource("ai-chat.html"));
    });
    routes.get("/ai-chat/ai-chat.js", [](const RouteRequest &) {
        return aiChatPage("text/javascript; charset=utf-8", aiChatResource("ai-chat.js"));
    });
    routes.get("/ai-chat/ai-chat.css", [](const RouteRequest &) {
        return aiChatPage("text/css; charset=utf-8", aiChatResource("ai-chat.css"));
    });
    routes.post("/ai-chat/api/session", [accounts, sessions](const RouteRequest &request) {
        return aiChatSignIn(request, *accounts, *sessions);
    });
    routes.post("/ai-chat/api/message",
                signedIn([transcripts](const RouteRequest &request, const std::string &session) {
                    return aiChatMessage(request, session, *transcripts);
                }));
    routes.get("/ai-chat/api/transcript", signedIn([transcripts](const RouteRequest &, const std::string &session) {
                   RouteReply reply = aiChatPage("text/plain; charset=utf-8", transcripts->of(session));
                   reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"ai-chat-transcript.txt\"");
                   return reply;
               }));
}

}  // namespace LocalBackend
