#include "LocalBackendTestSupport.h"

#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/LocalBackendConfiguration.h"
#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/impl/CheckingWarmUp.h"
#include "Platform/Tasks/JSActor.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QScopeGuard>
#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <future>
#include <set>

using namespace LocalBackend;

namespace {

// The one error body of every route, with a fresh trace id.
void expectErrorBody(const nlohmann::json &body, const std::optional<std::string> &reason = std::nullopt) {
    ASSERT_TRUE(body.is_object()) << body;
    EXPECT_EQ(body.size(), 2u) << body;
    EXPECT_TRUE(body.at("traceID").is_string());
    EXPECT_EQ(body.at("traceID").get<std::string>().size(), 36u);
    EXPECT_TRUE(body.at("error").at("message").is_string());
    if (reason) {
        EXPECT_EQ(body.at("error").at("reason"), *reason);
    }
}

// One whole answer read from connection: its head, and as much body as that head announces.
QByteArray readAnswerHead(QTcpSocket &connection) {
    QByteArray received;
    qsizetype end = -1;
    while ((end = received.indexOf("\r\n\r\n")) < 0 && connection.waitForReadyRead())
        received += connection.readAll();
    if (end < 0)
        return {};
    const QByteArray head = received.left(end).toLower();
    const qsizetype length = head.indexOf("content-length:");
    const qsizetype bodyBytes =
        length < 0 ? 0 : head.mid(length + 15, head.indexOf('\r', length) - length - 15).trimmed().toLongLong();
    while (received.size() < end + 4 + bodyBytes && connection.waitForReadyRead())
        received += connection.readAll();
    return head;
}

}  // namespace

// The server as the program starts it, with the default configuration.
using LocalBackendRequests = LocalBackendTest;

TEST_F(LocalBackendRequests, BadRequestsGetTheErrorBodyAndTheirStatus) {
    struct Case {
        const char *what;
        QString path;
        QByteArray method;
        QByteArray body;
        int status;
    };
    const QByteArray overLimit = "{\"text\":\"" + QByteArray(1024 * 1024, 'a') + "\"}";
    const Case cases[] = {
        {"unknown path", "nowhere", "GET", {}, 404},
        {"known path, other method", "api/utils/detect-language", "GET", {}, 404},
        {"malformed JSON", "api/utils/detect-language", "POST", "{\"text\":", 400},
        {"invalid UTF-8", "api/utils/detect-language", "POST", "{\"text\":\"\xff\xfe\"}", 400},
        {"no object", "api/utils/detect-language", "POST", "[\"text\"]", 400},
        {"missing member", "api/utils/detect-language", "POST", "{\"txt\":\"a\"}", 400},
        {"member of another kind", "api/utils/translate", "POST",
         R"({"sourceLang":"German","targetLang":"English","sentences":"Hallo"})", 400},
        {"over 1 MiB", "api/utils/detect-language", "POST", overLimit, 413},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.what);
        const Answer answer = example.method == "POST" ? post(example.path, example.body) : send(example.path);
        EXPECT_EQ(answer.status, example.status);
        EXPECT_EQ(answer.contentType, QStringLiteral("application/json"));
        expectErrorBody(answer.body);
    }
    EXPECT_EQ(server.requestCount("/api/utils/detect-language"), 6);
}

TEST_F(LocalBackendRequests, TraceIdsAreFresh) {
    EXPECT_NE(send("a").body.at("traceID"), send("a").body.at("traceID"));
    EXPECT_EQ(server.requestCount("/a"), 2);
}

TEST_F(LocalBackendRequests, EachRequestIsLoggedWithoutItsBodyOrHeaders) {
    LogCapture log({.category = QStringLiteral("Request")});
    send("api/quota/ai-command", "GET", {}, {{QStringLiteral("useridtoken"), QStringLiteral("secret-token")}});
    post("api/utils/detect-language", nlohmann::json{{"text", "private words"}});

    ASSERT_TRUE(TestSupport::waitUntil([&] { return log.records().size() == 2; }));
    EXPECT_TRUE(log.records()[0].revealedMessage.startsWith(QStringLiteral("GET /api/quota/ai-command 200 ")));
    EXPECT_TRUE(log.records()[1].revealedMessage.startsWith(QStringLiteral("POST /api/utils/detect-language 200 ")));
    for (const auto &record : log.records()) {
        EXPECT_FALSE(record.revealedMessage.contains(QStringLiteral("secret")));
        EXPECT_FALSE(record.revealedMessage.contains(QStringLiteral("private")));
    }
}

TEST_F(LocalBackendRequests, DataFolderIsMadeForTheOwnerOnly) {
    const QFileInfo folder(dataFolder.filePath(QStringLiteral("data")));
    ASSERT_TRUE(folder.isDir());
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(LocalBackendServer, RefusesAMalformedConfigurationAndATakenPort) {
    LocalBackendServer misconfigured(
        {0, {}, withGrammarOffUnlessAsked(nlohmann::json::parse(R"({"services":{"dailyAICommands":"many"}})"))});
    const auto refused = misconfigured.start();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().description().contains(QStringLiteral("dailyAICommands")));

    LocalBackendServer first({0, {}, withGrammarOffUnlessAsked()});
    ASSERT_TRUE(first.start());
    LocalBackendServer second({first.port(), {}, withGrammarOffUnlessAsked()});
    EXPECT_FALSE(second.start());
}

// The application sends its checks and detections over one connection: the server keeps it for
// however many requests, and stop() ends it while it waits for the next instead of waiting it out.
TEST(LocalBackendServer, OneConnectionCarriesEveryRequestAndStopEndsItWhileIdle) {
    LocalBackendServer server({0, {}, withGrammarOffUnlessAsked()});
    ASSERT_TRUE(server.start());
    QTcpSocket connection;
    connection.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    ASSERT_TRUE(connection.waitForConnected());
    for (int request = 0; request < 12; ++request) {
        SCOPED_TRACE(request);
        connection.write("GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const QByteArray head = readAnswerHead(connection);
        ASSERT_TRUE(head.startsWith("http/1.1 404")) << head.toStdString();
        EXPECT_FALSE(head.contains("connection: close")) << head.toStdString();
    }
    EXPECT_EQ(server.requestCount("/a"), 12);

    const auto stopping = std::chrono::steady_clock::now();
    server.stop();
    // Far below the time a connection is kept waiting, far above a stop on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5));
    EXPECT_TRUE(connection.state() == QAbstractSocket::UnconnectedState || connection.waitForDisconnected());

    // And it takes no new connection.
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    EXPECT_FALSE(late.waitForConnected());
}

// The program's server listens at once and answers spelling only while Harper loads (held back
// here: the JavaScript thread is kept busy), then warms up, which its own request counts and
// log leave out (the program counts its checks there), and says so.
TEST(LocalBackendServer, ListensAtOnceChecksSpellingUntilGrammarIsReadyAndThenSaysItIsWarm) {
    QTemporaryDir folder;
    // An engine of its own: the process's one for the installed package may have loaded already.
    const QString harper = folder.filePath(QStringLiteral("harper"));
    ASSERT_TRUE(QDir().mkpath(harper));
    ASSERT_TRUE(QFile::link(GrammarEngine::defaultHarperFolder() + QStringLiteral("/harper_wasm_slim_bg.wasm"),
                            harper + QStringLiteral("/harper_wasm_slim_bg.wasm")));
    std::promise<void> held;
    Platform::JSActor::shared()->post([until = held.get_future().share()] { until.wait(); });
    bool isHeld = true;
    const auto release = [&] {
        if (std::exchange(isHeld, false))
            held.set_value();
    };
    const auto releasedAtLast = qScopeGuard(release);

    LogCapture log({.subsystem = QStringLiteral("LocalBackend")});
    LocalBackendServer server(
        {0, folder.filePath(QStringLiteral("data")), {{"grammar", {{"harperFolder", harper.toStdString()}}}}});
    ASSERT_TRUE(server.start());
    std::atomic<std::optional<GrammarState>> warm;
    server.warmUp([&](GrammarState grammar) { warm = grammar; });

    const std::string text = "This is an test. It has a tpyo in it.";
    const auto check = [&] {
        Platform::URLRequest request(server.baseURL().resolved(QUrl(checkRoute)));
        request.httpMethod = QStringLiteral("POST");
        request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
        request.httpBody = QByteArray::fromStdString(checkBody(text).dump());
        Platform::URLSession session;
        return nlohmann::json::parse(TestSupport::runToCompletion(session.data(request)).data.toStdString());
    };
    const std::set<std::string> spellingOnly = ruleIds(check());
    EXPECT_TRUE(spellingOnly.contains("HUNSPELL_RULE_EN_US")) << ::testing::PrintToString(spellingOnly);
    EXPECT_FALSE(spellingOnly.contains("HARPER_MISCELLANEOUS_AN_A")) << ::testing::PrintToString(spellingOnly);
    EXPECT_FALSE(warm.load());

    release();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return warm.load().has_value(); }, std::chrono::minutes(3)));
    EXPECT_EQ(*warm.load(), GrammarState::ready);
    EXPECT_TRUE(ruleIds(check()).contains("HARPER_MISCELLANEOUS_AN_A"));
    EXPECT_EQ(server.requestCount("/v2/check"), 2);
    EXPECT_EQ(server.requestCount("/api/utils/detect-language"), 0);
    EXPECT_EQ(log.lines().filter(QStringLiteral("warmed up in")).size(), 1) << log.lines().join(u'\n').toStdString();
    // Each logged once answered: the two checks of this test, none of the warm-up's.
    const auto requestLines = [&] {
        const QList<Platform::LogRecord> records = log.records();
        return std::count_if(records.begin(), records.end(),
                             [](const Platform::LogRecord &record) { return record.category == u"Request"; });
    };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return requestLines() >= 2; }));
    EXPECT_EQ(requestLines(), 2);
    for (const Platform::LogRecord &record : log.records())
        EXPECT_LT(record.level, Platform::LogLevel::Error) << record.revealedMessage.toStdString();
}

// The grammar engine compiles its code over its first few lints, and answers a text it linted
// before from its cache: each check of the warm-up sends a text of its own, and each is also
// detected.
TEST(LocalBackendServer, TheWarmUpChecksSeveralTextsEachOfItsOwn) {
    std::vector<std::string> checked, detected;
    RouteTable routes;
    const auto recordInto = [](std::vector<std::string> &texts) {
        return [&texts](const RouteRequest &request) {
            texts.push_back(jsonObjectBody(request).at("text").get<std::string>());
            return RouteReply{};
        };
    };
    routes.post("/v2/check", recordInto(checked));
    routes.post("/api/utils/detect-language", recordInto(detected));
    const std::atomic<bool> stopping = false;
    EXPECT_EQ(warmUpChecking(routes, nullptr, stopping), GrammarState::unavailable);

    EXPECT_GE(checked.size(), 3u);
    EXPECT_EQ(std::set<std::string>(checked.begin(), checked.end()).size(), checked.size());
    EXPECT_EQ(detected, checked);
}

TEST(LocalBackendConfiguration, AbsentFileGivesDefaultsAndABrokenOneFails) {
    QTemporaryDir folder;
    EXPECT_EQ(*LocalBackendConfiguration::load(folder.filePath(QStringLiteral("none.json"))), nlohmann::json::object());

    const QString path = folder.filePath(QStringLiteral("local-backend.json"));
    for (const QByteArray &content : {QByteArray("{\"services\":"), QByteArray("[]")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        EXPECT_FALSE(LocalBackendConfiguration::load(path)) << content.toStdString();
    }
}

TEST_F(LocalBackendRequests, AnswersGoUncompressedEvenWhenTheClientAcceptsCompression) {
    Platform::URLRequest request(server.baseURL().resolved(QUrl(checkRoute)));
    request.httpMethod = QStringLiteral("POST");
    request.httpBody = QByteArray::fromStdString(checkBody(std::string(3000, 'a')).dump());
    request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    // Named by hand, the encoding is not undone by the client, so a compressed body shows.
    request.setValue(QStringLiteral("br, gzip, deflate"), QStringLiteral("Accept-Encoding"));
    const auto result = TestSupport::runToCompletion(session.data(request));
    const auto response = std::dynamic_pointer_cast<const Platform::HTTPURLResponse>(result.response);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode(), 200);
    EXPECT_FALSE(response->value(QStringLiteral("Content-Encoding")));
    EXPECT_TRUE(nlohmann::json::accept(result.data.toStdString()));
}
