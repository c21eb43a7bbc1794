// Plain HTTP to the loopback: the answer's reading, and the connections a session keeps open.
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLSession.h"
#include "Platform/Network/impl/HTTPAnswerReader.h"
#include "support/RunTask.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Platform;
using Platform::detail::HTTPAnswerReader;
using TestSupport::runToCompletion;

namespace {

struct AnswerCase {
    const char *name;
    QByteArray wire;
    bool toHead;
    HTTPAnswerReader::State state;
    int status;
    QByteArray body;
    bool keepsConnection;
};

const AnswerCase answerCases[] = {
    {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, HTTPAnswerReader::State::done, 200, "hello",
     true},
    {"chunked with an extension and a trailer",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3;x=1\r\nhel\r\n2\r\nlo\r\n0\r\nT: 1\r\n\r\n", false,
     HTTPAnswerReader::State::done, 200, "hello", true},
    {"up to the end", "HTTP/1.1 200 OK\r\n\r\nhello", false, HTTPAnswerReader::State::done, 200, "hello", false},
    {"closing", "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nhi", false,
     HTTPAnswerReader::State::done, 200, "hi", false},
    {"HTTP/1.0", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi", false, HTTPAnswerReader::State::done, 200, "hi",
     false},
    {"to HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n", true, HTTPAnswerReader::State::done, 200, "", true},
    {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, HTTPAnswerReader::State::done, 204, "", true},
    {"after an interim answer", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 1\r\n\r\nx",
     false, HTTPAnswerReader::State::done, 201, "x", true},
    {"a status of our servers' own", "HTTP/1.1 720 \r\nContent-Length: 0\r\n\r\n", false, HTTPAnswerReader::State::done,
     720, "", true},
    {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhel", false, HTTPAnswerReader::State::reading, 200,
     "hel", true},
    {"no status line", "hello\r\n\r\n", false, HTTPAnswerReader::State::malformed, 0, "", true},
    {"a field without a name", "HTTP/1.1 200 OK\r\n: x\r\n\r\n", false, HTTPAnswerReader::State::malformed, 200, "",
     true},
    {"a length that is no number", "HTTP/1.1 200 OK\r\nContent-Length: many\r\n\r\n", false,
     HTTPAnswerReader::State::malformed, 200, "", true},
    {"a chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
     HTTPAnswerReader::State::malformed, 200, "", true},
};

}  // namespace

// Each answer read whole and a byte at a time, as a connection may hand it over, then ended.
TEST(HTTPNetworkingLoopbackAnswer, ReadsEveryWayAnAnswerArrives) {
    for (const AnswerCase &answer : answerCases) {
        for (const bool byBytes : {false, true}) {
            SCOPED_TRACE(std::string(answer.name) + (byBytes ? ", a byte at a time" : ", whole"));
            HTTPAnswerReader reader(answer.toHead);
            if (byBytes) {
                for (const char byte : answer.wire)
                    reader.feed(QByteArray(1, byte));
            } else {
                reader.feed(answer.wire);
            }
            EXPECT_EQ(reader.ended(), answer.state);
            if (answer.state == HTTPAnswerReader::State::malformed)
                continue;
            EXPECT_EQ(reader.status(), answer.status);
            EXPECT_EQ(reader.body(), answer.body);
            if (answer.state == HTTPAnswerReader::State::done) {
                EXPECT_EQ(reader.keepsConnection(), answer.keepsConnection);
            }
        }
    }
}

TEST(HTTPNetworkingLoopbackAnswer, FieldsAreCanonicalRepeatedOnesJoinedAndCookieLinesKeptApart) {
    HTTPAnswerReader reader(false);
    reader.feed(
        "HTTP/1.1 200 OK\r\nset-cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\nx-many:  1 \r\nX-Many: 2\r\n"
        "Content-Length: 0\r\n\r\n");
    ASSERT_EQ(reader.state(), HTTPAnswerReader::State::done);
    EXPECT_EQ(reader.fields().at(QStringLiteral("Set-Cookie")), QStringLiteral("a=1; Path=/, b=2"));
    EXPECT_EQ(reader.fields().at(QStringLiteral("X-Many")), QStringLiteral("1, 2"));
    EXPECT_EQ(reader.cookieLines(), (QList<QByteArray>{"a=1; Path=/", "b=2"}));
}

namespace {

// A server on the loopback whose answers are scripted byte for byte, one per request in turn (the
// last repeats); an empty answer closes the connection instead, as a server does with one it no
// longer keeps. It counts the connections it accepted.
class WireServer : public QObject {
public:
    explicit WireServer(std::vector<QByteArray> answers) : m_answers(std::move(answers)) {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(*socket); });
            }
        });
    }

    QUrl url(const char *path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path)));
    }

    int connections = 0;
    // Each request's head and body as they came.
    QList<QByteArray> requests;

private:
    void read(QTcpSocket &socket) {
        QByteArray &pending = m_pending[&socket];
        pending += socket.readAll();
        for (qsizetype headEnd; (headEnd = pending.indexOf("\r\n\r\n")) >= 0;) {
            qsizetype length = 0;
            for (const QByteArray &line : pending.left(headEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (pending.size() < headEnd + 4 + length)
                return;
            requests.append(pending.left(headEnd + 4 + length));
            pending.remove(0, headEnd + 4 + length);
            const QByteArray &answer = m_answers.at(std::min(std::size_t(requests.size()), m_answers.size()) - 1);
            if (answer.isEmpty()) {
                socket.disconnectFromHost();
                return;
            }
            socket.write(answer);
        }
    }

    QTcpServer m_server;
    std::vector<QByteArray> m_answers;
    std::map<QTcpSocket *, QByteArray> m_pending;
};

QByteArray okAnswer(const QByteArray &body, const QByteArray &fields = {}) {
    return "HTTP/1.1 200 OK\r\n" + fields + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

}  // namespace

TEST(HTTPNetworkingLoopback, SuccessiveRequestsShareOneConnectionAndTheJarsCookies) {
    WireServer server({okAnswer("first", "Set-Cookie: k=v\r\n"), okAnswer("later")});
    URLSession session;
    EXPECT_EQ(runToCompletion(session.data(URLRequest(server.url("/a")))).data, QByteArray("first"));
    URLRequest posted(server.url("/b?q=1"));
    posted.httpMethod = QStringLiteral("POST");
    posted.httpBody = QByteArray("{}");
    posted.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    EXPECT_EQ(runToCompletion(session.data(posted)).data, QByteArray("later"));
    EXPECT_EQ(runToCompletion(session.data(URLRequest(server.url("/c")))).data, QByteArray("later"));

    EXPECT_EQ(server.connections, 1);
    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_TRUE(server.requests[1].startsWith("POST /b?q=1 HTTP/1.1\r\n"));
    EXPECT_TRUE(server.requests[1].contains("\r\nContent-Type: application/json\r\n"));
    EXPECT_TRUE(server.requests[1].endsWith("\r\nContent-Length: 2\r\n\r\n{}"));
    EXPECT_TRUE(server.requests[2].contains("\r\nCookie: k=v\r\n"));
}

// A kept connection that the server closed as the request came goes again on a new one; a new
// connection that ends without an answer is a lost one.
TEST(HTTPNetworkingLoopback, OnlyAKeptConnectionThatTheServerClosedIsTriedAgain) {
    WireServer server({okAnswer("first"), QByteArray(), okAnswer("again")});
    URLSession session;
    runToCompletion(session.data(URLRequest(server.url("/a"))));
    EXPECT_EQ(runToCompletion(session.data(URLRequest(server.url("/a")))).data, QByteArray("again"));
    EXPECT_EQ(server.connections, 2);

    WireServer closing({QByteArray()});
    try {
        runToCompletion(session.data(URLRequest(closing.url("/a"))));
        ADD_FAILURE() << "no failure";
    } catch (const URLError &error) {
        EXPECT_EQ(error.code(), URLError::networkConnectionLost);
    }
    EXPECT_EQ(closing.requests.size(), 1);
}

TEST(HTTPNetworkingLoopback, AnAnswerThatSaysCloseGetsTheNextRequestANewConnection) {
    WireServer server({okAnswer("bye", "Connection: close\r\n"), okAnswer("hello")});
    URLSession session;
    EXPECT_EQ(runToCompletion(session.data(URLRequest(server.url("/a")))).data, QByteArray("bye"));
    EXPECT_EQ(runToCompletion(session.data(URLRequest(server.url("/a")))).data, QByteArray("hello"));
    EXPECT_EQ(server.connections, 2);
}

TEST(HTTPNetworkingLoopback, AFieldCannotWriteLinesOfItsOwnNorAMalformedAnswerPassForOne) {
    WireServer server({"HTTP/1.1 200 OK\r\nContent-Length: lots\r\n\r\n"});
    URLSession session;
    URLRequest request(server.url("/a"));
    request.setValue(QStringLiteral("x\r\nX-Injected: 1"), QStringLiteral("X-Note"));
    try {
        runToCompletion(session.data(request));
        ADD_FAILURE() << "no failure";
    } catch (const URLError &error) {
        EXPECT_EQ(error.code(), URLError::cannotParseResponse);
    }
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_FALSE(server.requests[0].contains("X-Injected"));
}
