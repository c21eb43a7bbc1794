// What the server reads of a connection before it serves it: heads within their limits and
// deadlines, a body only once the gate let its request pass, and the program's own request
// answered while many other connections are slow or idle.
#include "LocalBackendTestSupport.h"

#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "support/LogCapture.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

#include <memory>

using namespace LocalBackend;

namespace {

std::unique_ptr<QTcpSocket> connectTo(const LocalBackendServer &server) {
    auto connection = std::make_unique<QTcpSocket>();
    connection->connectToHost(QHostAddress::LocalHost, quint16(server.port()));
    EXPECT_TRUE(connection->waitForConnected());
    return connection;
}

// Everything the server sends until it closes the connection.
QByteArray readUntilClosed(QTcpSocket &connection) {
    QByteArray received = connection.readAll();
    while (connection.state() == QAbstractSocket::ConnectedState && connection.waitForReadyRead())
        received += connection.readAll();
    return received + connection.readAll();
}

// One answer with its body, leaving the connection open.
QByteArray readOneAnswer(QTcpSocket &connection) {
    QByteArray received;
    const auto complete = [&] {
        const qsizetype end = received.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QRegularExpressionMatch length =
            QRegularExpression(QStringLiteral("Content-Length: (\\d+)")).match(QString::fromLatin1(received.left(end)));
        return received.size() >= end + 4 + (length.hasMatch() ? length.captured(1).toInt() : 0);
    };
    while (!complete() && connection.waitForReadyRead())
        received += connection.readAll();
    return received;
}

// The status of the first answer in bytes; 0 for none.
int statusOf(const QByteArray &bytes) { return bytes.startsWith("HTTP/1.1 ") ? bytes.mid(9, 3).toInt() : 0; }

// What one request of the program sends, and the answer's status once it has all of it.
int askHealth(const LocalBackendServer &server, const QByteArray &extraFields = {}) {
    const auto connection = connectTo(server);
    connection->write("GET /v2/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraFields + "\r\n");
    return statusOf(readUntilClosed(*connection));
}

LocalBackendServer::Options shortDeadlines(const QString &folder, QByteArray secret = {}) {
    LocalBackendServer::Options options{0, folder, withGrammarOffUnlessAsked(), std::move(secret)};
    options.headDeadline = std::chrono::milliseconds(300);
    options.idleDeadline = std::chrono::milliseconds(300);
    return options;
}

}  // namespace

using LocalBackendConnections = LocalBackendTest;

// Each is answered as soon as the server has read what tells it, and the connection closed: a
// line over its limit is refused while its end has still not come.
TEST_F(LocalBackendConnections, HeadsOverTheLimitsOrMalformedAreRefusedAndClosed) {
    const QByteArray field(15 * 1024, 'v');
    struct Case {
        const char *what;
        QByteArray sent;
        int status;
    };
    const Case cases[] = {
        {"a request line over 16 KiB, no end", "GET /" + QByteArray(20 * 1024, 'a'), 414},
        {"a field over 16 KiB, no end", "GET / HTTP/1.1\r\nX-Long: " + QByteArray(20 * 1024, 'a'), 431},
        {"fields over 64 KiB together",
         "GET / HTTP/1.1\r\nA: " + field + "\r\nB: " + field + "\r\nC: " + field + "\r\nD: " + field +
             "\r\nE: " + field,
         431},
        {"no version", "GET /v2/health\r\n\r\n", 400},
        {"another version", "GET /v2/health HTTP/2.0\r\n\r\n", 400},
        {"no path", "GET v2/health HTTP/1.1\r\n\r\n", 400},
        {"a field without a colon", "GET /v2/health HTTP/1.1\r\nHost\r\n\r\n", 400},
        {"a space in a field's name", "GET /v2/health HTTP/1.1\r\nHo st: a\r\n\r\n", 400},
        {"a folded field", "GET /v2/health HTTP/1.1\r\nA: b\r\n c\r\n\r\n", 400},
        {"a length that is no number", "POST /v2/check HTTP/1.1\r\nContent-Length: 1x\r\n\r\n", 400},
        {"two lengths", "POST /v2/check HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400},
        {"a chunked body", "POST /v2/check HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 411},
        {"another coding", "POST /v2/check HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 501},
        {"a body over 1 MiB, not sent", "POST /v2/check HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", 413},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.what);
        const auto connection = connectTo(server);
        connection->write(example.sent);
        const QByteArray answer = readUntilClosed(*connection);
        EXPECT_EQ(statusOf(answer), example.status) << answer.left(200).toStdString();
        EXPECT_TRUE(answer.contains("\r\nConnection: close\r\n")) << answer.left(200).toStdString();
        const QByteArray body = answer.mid(answer.indexOf("\r\n\r\n") + 4);
        EXPECT_TRUE(nlohmann::json::parse(body.toStdString(), nullptr, false).contains("traceID"))
            << body.toStdString();
    }
    // Still serving.
    EXPECT_EQ(askHealth(server), 200);
}

TEST_F(LocalBackendConnections, OneConnectionCarriesRequestsSentTogetherAndHeadAnswersWithoutABody) {
    const auto connection = connectTo(server);
    connection->write(
        "GET /v2/health HTTP/1.1\r\n\r\n\r\nHEAD /a HTTP/1.1\r\n\r\nPOST /api/utils/detect-language "
        "HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: 14\r\nConnection: close\r\n\r\n"
        "{\"text\":\"ab\"}\n");
    const QByteArray answers = readUntilClosed(*connection);
    const QList<QByteArray> statuses = [&] {
        QList<QByteArray> found;
        for (const QRegularExpressionMatch &match :
             QRegularExpression(QStringLiteral("HTTP/1.1 (\\d+)")).globalMatch(QString::fromLatin1(answers)))
            found.append(match.captured(1).toLatin1());
        return found;
    }();
    EXPECT_EQ(statuses, (QList<QByteArray>{"200", "404", "200"})) << answers.toStdString();
    EXPECT_EQ(server.requestCount("/a"), 1);
    EXPECT_EQ(server.requestCount("/api/utils/detect-language"), 1);
}

TEST(LocalBackendDeadlines, ASlowHeadGets408TimedFromItsFirstByte) {
    LogCapture log({.category = QStringLiteral("Request")});
    QTemporaryDir folder;
    LocalBackendServer::Options options = shortDeadlines(folder.path());
    options.idleDeadline = std::chrono::seconds(30);
    LocalBackendServer server(options);
    ASSERT_TRUE(server.start());

    const auto kept = connectTo(server);
    kept->write("GET /v2/health HTTP/1.1\r\n\r\n");
    EXPECT_EQ(statusOf(readOneAnswer(*kept)), 200);
    const auto slow = connectTo(server);
    slow->write("GET /v2/health HTTP/1.1\r\nHost: 127");
    const QByteArray refused = readUntilClosed(*slow);
    EXPECT_EQ(statusOf(refused), 408) << refused.toStdString();
    // The kept connection waited through the slow one's deadline; its next request's time starts
    // with that request.
    kept->write("BAD\r\n\r\n");
    EXPECT_EQ(statusOf(readUntilClosed(*kept)), 400);

    ASSERT_TRUE(TestSupport::waitUntil([&] { return log.lines().size() == 3; }));
    const QStringList lines = log.lines();
    const auto millisecondsOf = [&](const QString &status) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral(" ") + status + QStringLiteral(" (\\d+) ms")).match(lines.join(u'\n'));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    EXPECT_GE(millisecondsOf(QStringLiteral("408")), 300) << lines.join(u'\n').toStdString();
    EXPECT_GE(millisecondsOf(QStringLiteral("400")), 0) << lines.join(u'\n').toStdString();
    EXPECT_LT(millisecondsOf(QStringLiteral("400")), 300) << lines.join(u'\n').toStdString();
}

TEST(LocalBackendDeadlines, AnIdleConnectionIsClosedWithoutAnAnswer) {
    QTemporaryDir folder;
    LocalBackendServer server(shortDeadlines(folder.path()));
    ASSERT_TRUE(server.start());
    const auto silent = connectTo(server);
    const auto idle = connectTo(server);
    idle->write("GET /v2/health HTTP/1.1\r\n\r\n");
    const QByteArray answered = readUntilClosed(*idle);
    EXPECT_EQ(statusOf(answered), 200);
    EXPECT_EQ(answered.count("HTTP/1.1"), 1) << answered.toStdString();
    EXPECT_EQ(readUntilClosed(*silent), QByteArray());
}

TEST(LocalBackendDeadlines, ABodyWithoutTheSecretIsRefusedBeforeItIsSent) {
    QTemporaryDir folder;
    const QByteArray secret = Platform::LocalBackendKeys::makeSecret();
    LocalBackendServer server({0, folder.path(), withGrammarOffUnlessAsked(), secret});
    ASSERT_TRUE(server.start());
    const QByteArray head =
        "POST /analytics/batch HTTP/1.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 100000000\r\n";
    struct Case {
        const char *what;
        QByteArray fields;
        int status;
    };
    const Case cases[] = {
        {"no secret", {}, 401},
        {"the secret, a body over the limit", QByteArray(Platform::LocalBackendKeys::header) + ": " + secret + "\r\n",
         413},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.what);
        const auto connection = connectTo(server);
        connection->write(head + example.fields + "\r\n" + QByteArray(1000, 'x'));
        const QByteArray answer = readUntilClosed(*connection);
        EXPECT_EQ(statusOf(answer), example.status) << answer.toStdString();
        EXPECT_TRUE(answer.contains("\r\nConnection: close\r\n"));
    }
    EXPECT_EQ(server.requestCount("/analytics/batch"), 2);
}

// Slow senders and idle clients hold no thread that serves requests: the program's request is
// answered while every one of them is still open.
TEST(LocalBackendDeadlines, TheProgramsRequestIsAnsweredWhileManyConnectionsAreSlowOrIdle) {
    QTemporaryDir folder;
    LocalBackendServer server({0, folder.path(), withGrammarOffUnlessAsked()});
    ASSERT_TRUE(server.start());
    std::vector<std::unique_ptr<QTcpSocket>> others;
    for (int index = 0; index < 100; ++index) {
        others.push_back(connectTo(server));
        others.back()->write("GET /v2/health HTTP/1.1\r\nHost: 1");
        others.push_back(connectTo(server));
        others.back()->write("GET /a HTTP/1.1\r\n\r\n");
    }
    for (const auto &other : others)
        other->waitForBytesWritten();

    EXPECT_EQ(askHealth(server), 200);
    for (const auto &other : others)
        EXPECT_EQ(other->state(), QAbstractSocket::ConnectedState);
}

// However many connections are open, a new one is served: the one that waited longest for its
// client makes room.
TEST(LocalBackendDeadlines, ANewConnectionAtTheCapClosesTheOneThatWaitedLongest) {
    QTemporaryDir folder;
    LocalBackendServer::Options options{0, folder.path(), withGrammarOffUnlessAsked()};
    options.maximumConnections = 3;
    LocalBackendServer server(options);
    ASSERT_TRUE(server.start());
    std::vector<std::unique_ptr<QTcpSocket>> waiting;
    for (int index = 0; index < 3; ++index) {
        waiting.push_back(connectTo(server));
        waiting.back()->write("GET /a HTTP/1.1\r\n\r\n");
        EXPECT_EQ(statusOf(readOneAnswer(*waiting.back())), 404);
    }

    EXPECT_EQ(askHealth(server), 200);
    EXPECT_EQ(readUntilClosed(*waiting.front()), QByteArray());
    for (std::size_t index = 1; index < waiting.size(); ++index)
        EXPECT_EQ(waiting[index]->state(), QAbstractSocket::ConnectedState);
}
