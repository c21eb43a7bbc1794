// The local AI chat page, its sign-in, answers and transcript over plain HTTP.
#include "LocalBackendTestSupport.h"
#include "support/WaitFor.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <memory>

namespace {

struct ChatAnswer {
    int status = 0;
    QByteArray body;
    QByteArray setCookie;
    QByteArray contentDisposition;
    QByteArray contentSecurityPolicy;
};

class LocalBackendAIChat : public LocalBackendTest {
protected:
    explicit LocalBackendAIChat(
        nlohmann::json configuration = {{"accounts", {{{"userName", "me@example.com"}, {"token", "known-token"}}}}})
        : LocalBackendTest(std::move(configuration)) {}

    ChatAnswer request(const QString &path, const QByteArray &cookie = {}, const QByteArray &body = {}) {
        QNetworkRequest request(server.baseURL().resolved(QUrl(path)));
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
                reply->rawHeader("Set-Cookie"), reply->rawHeader("Content-Disposition"),
                reply->rawHeader("Content-Security-Policy")};
    }
    ChatAnswer signIn(const char *token) {
        return request(QStringLiteral("ai-chat/api/session"), {},
                       QByteArray::fromStdString(nlohmann::json{{"token", token}}.dump()));
    }

    QNetworkAccessManager network;
};

class LocalBackendAIChatWithoutTable : public LocalBackendAIChat {
protected:
    LocalBackendAIChatWithoutTable() : LocalBackendAIChat(nlohmann::json::object()) {}
};

}  // namespace

TEST_F(LocalBackendAIChat, ServesThePageThatSpeaksTheChatsMessages) {
    const ChatAnswer page = request(QStringLiteral("ai-chat/"));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("id=\"messages\""));
    EXPECT_TRUE(page.body.contains("Download transcript"));
    EXPECT_FALSE(page.body.contains("<script>"));
    EXPECT_EQ(page.contentSecurityPolicy,
              "default-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'");
    const ChatAnswer script = request(QStringLiteral("ai-chat/ai-chat.js"));
    EXPECT_EQ(script.status, 200);
    for (const char *word : {"AICHAT_LOADED", "AUTH_STATUS", "UPDATE_USER_ID_TOKEN", "SWITCH_THEME", "empty-token",
                             "\"Amplitude\"", "handlers.webview.postMessage"})
        EXPECT_TRUE(script.body.contains(word)) << word;
    EXPECT_EQ(request(QStringLiteral("ai-chat/ai-chat.css")).status, 200);
}

TEST_F(LocalBackendAIChat, OnlyAKnownTokenSignsInWithAHostOnlyCookie) {
    for (const char *token : {"other", "", "known-token "}) {
        const ChatAnswer refused = signIn(token);
        EXPECT_EQ(refused.status, 401) << token;
        EXPECT_TRUE(refused.setCookie.isEmpty()) << token;
    }
    const ChatAnswer known = signIn("known-token");
    EXPECT_EQ(known.status, 200);
    static const QRegularExpression cookie(
        QStringLiteral("^orthova_ai_chat_session=[0-9a-f]{32}; HttpOnly; SameSite=Lax; Path=/ai-chat/$"));
    EXPECT_TRUE(cookie.match(QString::fromLatin1(known.setCookie)).hasMatch()) << known.setCookie.toStdString();
}

TEST_F(LocalBackendAIChat, AnswersHonestlyWithTheCheckersFindingsAndKeepsATranscript) {
    const QByteArray message = R"({"text":"This is a tset."})";
    EXPECT_EQ(request(QStringLiteral("ai-chat/api/message"), {}, message).status, 401);
    EXPECT_EQ(request(QStringLiteral("ai-chat/api/transcript")).status, 401);

    const QByteArray session = signIn("known-token").setCookie.split(';').value(0);
    const ChatAnswer answer = request(QStringLiteral("ai-chat/api/message"), session, message);
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    const nlohmann::json body = nlohmann::json::parse(answer.body.toStdString());
    EXPECT_NE(body.at("answer").get<std::string>().find("No AI model runs on this machine"), std::string::npos);
    bool flagsTset = false;
    for (const nlohmann::json &finding : body.at("findings"))
        flagsTset |= finding.at("offset") == 10 && finding.at("length") == 4;
    EXPECT_TRUE(flagsTset) << body.dump();

    const ChatAnswer transcript = request(QStringLiteral("ai-chat/api/transcript"), session);
    EXPECT_EQ(transcript.status, 200);
    EXPECT_EQ(transcript.contentDisposition, "attachment; filename=\"ai-chat-transcript.txt\"");
    EXPECT_TRUE(transcript.body.contains("You: This is a tset.")) << transcript.body.toStdString();
    // Another session's transcript holds none of it.
    const QByteArray other = signIn("known-token").setCookie.split(';').value(0);
    EXPECT_FALSE(request(QStringLiteral("ai-chat/api/transcript"), other).body.contains("tset"));
}

// A long chat keeps its newest exchanges only: at most 200, and at most 2 MiB of them.
TEST_F(LocalBackendAIChat, ALongChatsTranscriptKeepsItsNewestExchangesWithinBounds) {
    const auto sent = [&](const QByteArray &session, const QString &text) {
        const QByteArray body = QByteArray::fromStdString(nlohmann::json{{"text", text.toStdString()}}.dump());
        return request(QStringLiteral("ai-chat/api/message"), session, body).status == 200;
    };
    const auto transcriptOf = [&](const QByteArray &session) {
        return request(QStringLiteral("ai-chat/api/transcript"), session).body;
    };

    const QByteArray many = signIn("known-token").setCookie.split(';').value(0);
    for (int index = 1; index <= 205; ++index)
        ASSERT_TRUE(sent(many, QStringLiteral("note %1 end").arg(index)));
    const QByteArray kept = transcriptOf(many);
    EXPECT_EQ(kept.count("You: "), 200);
    EXPECT_FALSE(kept.contains("You: note 5 end"));
    EXPECT_TRUE(kept.contains("You: note 6 end"));
    EXPECT_TRUE(kept.contains("You: note 205 end"));

    const QByteArray large = signIn("known-token").setCookie.split(';').value(0);
    const QString long90k = QString(90000, u'a');
    for (int index = 1; index <= 30; ++index)
        ASSERT_TRUE(sent(large, QStringLiteral("big %1 ").arg(index) + long90k));
    const QByteArray bounded = transcriptOf(large);
    EXPECT_LE(bounded.size(), 2 * 1024 * 1024);
    EXPECT_GT(bounded.size(), 1024 * 1024);
    EXPECT_TRUE(bounded.contains("You: big 30 "));
    EXPECT_FALSE(bounded.contains("You: big 1 "));
}

TEST_F(LocalBackendAIChatWithoutTable, AnyTokenButNoneSignsIn) {
    EXPECT_EQ(signIn("whatever").status, 200);
    EXPECT_EQ(signIn("").status, 401);
}
