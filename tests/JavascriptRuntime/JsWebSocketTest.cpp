#include "JavascriptRuntime/WebSocketAPI.h"
#include "JavascriptRuntime/WebSocketClient.h"
#include "JavascriptRuntime/WebSocketError.h"
#include "JsTestSupport.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "support/LogCapture.h"

#include <QTcpServer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace std::chrono_literals;
using namespace JavascriptRuntime;
using namespace Platform;

namespace {

// A WebSocket server on 127.0.0.1 (an ephemeral port) on the main thread, which records
// each peer's upgrade request, messages and close.
class TestServer {
public:
    struct Peer {
        QWebSocket *socket = nullptr;
        QUrl url;
        QByteArray authorization;
        bool hasAuthorization = false;
        QByteArray backendKey;
        QStringList messages;
        bool closed = false;
        int closeCode = 0;
        QString closeReason;
    };

    TestServer() {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&m_server, &QWebSocketServer::newConnection, [this] {
            while (QWebSocket *socket = m_server.nextPendingConnection()) {
                auto peer = std::make_shared<Peer>();
                peer->socket = socket;
                peer->url = socket->requestUrl();
                peer->hasAuthorization = socket->request().hasRawHeader("Authorization");
                peer->authorization = socket->request().rawHeader("Authorization");
                peer->backendKey = socket->request().rawHeader("Orthova-Backend-Key");
                QObject::connect(socket, &QWebSocket::textMessageReceived,
                                 [peer](const QString &text) { peer->messages << text; });
                QObject::connect(socket, &QWebSocket::disconnected, [peer] {
                    peer->closed = true;
                    peer->closeCode = peer->socket->closeCode();
                    peer->closeReason = peer->socket->closeReason();
                });
                peers.push_back(peer);
            }
        });
    }

    QString url(const QString &pathAndQuery = QStringLiteral("/socket")) const {
        return QStringLiteral("ws://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(pathAndQuery);
    }
    // The n-th peer, once it has connected.
    std::shared_ptr<Peer> peer(std::size_t n) {
        EXPECT_TRUE(TestSupport::waitUntil([&] { return peers.size() > n; }));
        return peers.size() > n ? peers[n] : std::make_shared<Peer>();
    }

    // The server hands each accepted socket over to its caller: they go with the server.
    ~TestServer() {
        for (const std::shared_ptr<Peer> &peer : peers) {
            QObject::disconnect(peer->socket, nullptr, nullptr, nullptr);
            delete peer->socket;
        }
    }

    std::vector<std::shared_ptr<Peer>> peers;

private:
    QWebSocketServer m_server{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
};

// Records the script's socket events in the global "events" and notes an opened connect.
const QString recordingScript = QStringLiteral(R"(
var events = [];
var opened = 0;
tn_socket_client.setOnErrorHandler((text) => events.push('error:' + text));
tn_socket_client.setOnCloseHandler((close) => events.push('close:' + close.code + ':' + close.reason));
function connectTo(params) {
  return tn_socket_client.connect(params).then(() => { opened += 1; }, (error) => events.push('rejected:' + error));
}
)");

// A runtime with the bridge over a fresh client, all made and dropped on the actor.
class JsWebSocket : public testing::Test {
protected:
    void SetUp() override {
        onActor([this] {
            client = std::make_shared<WebSocketClient>();
            bridge = WebSocketAPI::make(client);
            runtime = std::make_unique<JSRuntime>(std::make_shared<NoNetworkHTTPClient>(), bridge);
            runtime->context().setExceptionHandler(
                [this](JSContext, JSValue exception) { raised << exception.toString(); });
            runtime->context().evaluateScript(recordingScript);
        });
    }
    void TearDown() override {
        onActor([this] {
            runtime.reset();
            bridge.reset();
            client.reset();
        });
    }

    QString evaluate(const QString &script) {
        return onActor([&] { return runtime->context().evaluateScript(script).toString(); });
    }
    bool waitFor(const QString &condition) {
        return TestSupport::waitUntil(
            [&] { return onActor([&] { return runtime->context().evaluateScript(condition).toBool(); }); });
    }
    // The recorded events, once count of them have come.
    QStringList events(int count) {
        waitFor(QStringLiteral("events.length >= %1").arg(count));
        return evaluate(QStringLiteral("events.join('|')")).split('|', Qt::SkipEmptyParts);
    }

    TestServer server;
    std::shared_ptr<WebSocketClient> client;
    std::shared_ptr<WebSocketAPI> bridge;
    std::unique_ptr<JSRuntime> runtime;
    QStringList raised;
};

const QString endOfSocket = QStringLiteral("error:The WebSocket is not connected.|close:1006:Connection closed");

TEST_F(JsWebSocket, ConnectCarriesTheQueryItemsAndTheBearerToken) {
    // The initial config's address wins over the one given to connect.
    evaluate(QStringLiteral("tn_socket_client.setInitialConfig({url: '%1', "
                            "onMessageCallback: (message) => events.push('message:' + message.data)});"
                            "connectTo({url: 'ws://127.0.0.1:1/elsewhere', userToken: 's3cret', "
                            "connectionSessionId: '', anonymousUserID: '', abTestGroupID: 'B&C', "
                            "platformType: 'desktop-active', retry: 2})")
                 .arg(server.url(QStringLiteral("/socket?v=1"))));
    ASSERT_TRUE(waitFor("opened === 1"));
    const auto peer = server.peer(0);
    EXPECT_EQ(peer->url.path(), "/socket");
    const QUrlQuery query(peer->url);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{
                  {"v", "1"}, {"anonId", ""}, {"abIdV2", "B&C"}, {"platform", "desktop-active"}, {"retry", "2"}}));
    EXPECT_EQ(peer->authorization, "Bearer s3cret");
    EXPECT_EQ(evaluate("tn_socket_client.isOpen()"), "true");

    // Texts go as they are, anything else as its JSON.
    evaluate("tn_socket_client.send('hello'); tn_socket_client.send({a: [1, 'é']})");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return peer->messages.size() == 2; }));
    EXPECT_EQ(peer->messages, (QStringList{"hello", R"({"a":[1,"é"]})"}));
    peer->socket->sendTextMessage(QStringLiteral("welcome"));
    EXPECT_EQ(events(1), QStringList{"message:welcome"});
    EXPECT_EQ(evaluate("socketMessageHandler === tn_socket_client && 0 || typeof socketMessageHandler"), "function");
}

TEST_F(JsWebSocket, WithoutATokenNoAuthorizationIsSent) {
    evaluate(QStringLiteral("connectTo({url: '%1'})").arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 1"));
    EXPECT_FALSE(server.peer(0)->hasAuthorization);
    EXPECT_EQ(server.peer(0)->url.query(), "");
}

// A socket to the user's own LocalBackend carries its secret, and none opens before it answers.
TEST_F(JsWebSocket, TheUsersOwnLocalBackendGetsItsSecretAndNoSocketBeforeItAnswers) {
    const QUrl socket(server.url());
    const auto backend = std::make_shared<Platform::LocalBackendAccess>(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(socket.port())), QString());
    const Platform::ScopedService<Platform::LocalBackendAccess> installed(Platform::LocalBackendAccess::slot(),
                                                                          backend);
    evaluate(QStringLiteral("connectTo({url: '%1'})").arg(server.url()));
    const QStringList ended = events(2);
    EXPECT_TRUE(ended.last().startsWith(QStringLiteral("close:1006"))) << ended.join('|').toStdString();
    EXPECT_TRUE(server.peers.empty());

    backend->setReady("s3cret");
    evaluate(QStringLiteral("connectTo({url: '%1'})").arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 1"));
    EXPECT_EQ(server.peer(0)->backendKey, "s3cret");
}

// The first socket is closed with 1000 and the reason, and reports its end once; the second
// connect's promise resolves.
TEST_F(JsWebSocket, ASecondConnectClosesTheFirstSocket) {
    evaluate(QStringLiteral("connectTo({url: '%1'})").arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 1"));
    evaluate(QStringLiteral("connectTo({url: '%1'})").arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 2"));
    const auto first = server.peer(0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first->closed; }));
    EXPECT_EQ(first->closeCode, 1000);
    EXPECT_EQ(first->closeReason, "Close the existing socket connection if there is any, before opening a new one.");
    EXPECT_EQ(events(2).join('|'), endOfSocket);
    // Nothing further comes from it.
    server.peer(1)->socket->sendTextMessage(QStringLiteral("still here"));
    EXPECT_TRUE(waitFor("tn_socket_client.isOpen()"));
    EXPECT_EQ(events(2).join('|'), endOfSocket);
}

// The owner's way to close the transport.
TEST_F(JsWebSocket, DisconnectClosesWithTheOwnersReason) {
    onActor([this] { bridge->disconnect(QStringLiteral("signed out")); });  // no socket: nothing
    evaluate(QStringLiteral("connectTo({url: '%1'})").arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 1"));
    onActor([this] { bridge->disconnect(QStringLiteral("signed out")); });
    const auto peer = server.peer(0);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return peer->closed; }));
    EXPECT_EQ(peer->closeCode, 1000);
    EXPECT_EQ(peer->closeReason, "signed out");
    EXPECT_EQ(events(2).join('|'), endOfSocket);
}

TEST_F(JsWebSocket, AServerCloseReportsItsCodeAndReasonThenTheEnd) {
    const struct {
        QString reason;
        QString reported;
    } cases[] = {{QStringLiteral("bye"), QStringLiteral("bye")}, {QString(), QStringLiteral("Unknown")}};
    for (const auto &closing : cases) {
        evaluate(QStringLiteral("events = []; opened = 0; connectTo({url: '%1'})").arg(server.url()));
        ASSERT_TRUE(waitFor("opened === 1"));
        server.peers.back()->socket->close(QWebSocketProtocol::CloseCodeGoingAway, closing.reason);
        EXPECT_EQ(events(3).join('|'), "close:1001:" + closing.reported + '|' + endOfSocket);
        EXPECT_EQ(evaluate("tn_socket_client.isOpen()"), "false");
    }
    // A connection lost without a close frame reports only its end.
    evaluate(QStringLiteral("events = []; opened = 0; connectTo({url: '%1'})").arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 1"));
    server.peers.back()->socket->abort();
    EXPECT_EQ(events(3).join('|'),
              "error:The network connection was lost.|error:The network connection was lost.|"
              "close:1006:Connection closed");
}

TEST_F(JsWebSocket, DataMessagesArriveAsStrictUtf8) {
    evaluate(
        QStringLiteral("tn_socket_client.setInitialConfig({onMessageCallback: (m) => events.push('[' + m.data + ']')});"
                       "connectTo({url: '%1'})")
            .arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 1"));
    const auto peer = server.peer(0);
    peer->socket->sendBinaryMessage(QStringLiteral("grüß").toUtf8());
    peer->socket->sendBinaryMessage(QByteArray("ab\xff\xfe", 4));
    EXPECT_EQ(events(2), (QStringList{"[grüß]", "[]"}));
}

// Before the first connect no error handler is wired to the client, so the report is
// dropped; after a socket has gone it comes at once, inside send.
TEST_F(JsWebSocket, SendWithoutASocketReportsNotConnectedAtOnce) {
    EXPECT_EQ(evaluate("tn_socket_client.isOpen() + ' ' + tn_socket_client.send('lost') + ' ' + events.length"),
              "false true 0");
    evaluate(QStringLiteral("connectTo({url: '%1'})").arg(server.url()));
    ASSERT_TRUE(waitFor("opened === 1"));
    evaluate("tn_socket_client.close()");
    EXPECT_EQ(events(2).join('|'), endOfSocket);
    EXPECT_EQ(evaluate("[tn_socket_client.isOpen(), tn_socket_client.send('lost'), events[2]].join(' ')"),
              "false true error:The WebSocket is not connected.");
    EXPECT_EQ(evaluate("tn_socket_send({arguments: {data: 7}})"), "false");
    EXPECT_EQ(server.peer(0)->closeCode, 1000);
}

TEST_F(JsWebSocket, UnusableConnectArgumentsAreLoggedAndNoAddressRejects) {
    const LogCapture log({QStringLiteral("JSRuntime"), QStringLiteral("WebSocketAPI"), LogLevel::Error});
    evaluate(
        "tn_socket_connect({arguments: {params: 'ws://x'}, success: () => events.push('success'),"
        "  error: () => events.push('error')});"
        "tn_socket_connect({});"
        "connectTo({userToken: 'abc'}); connectTo({url: ''}); connectTo({url: 'ws://bad host'})");
    EXPECT_EQ(events(3), (QStringList{"rejected:Invalid URL", "rejected:Invalid URL", "rejected:Invalid URL"}));
    EXPECT_EQ(log.lines(), (QStringList{"connect: Invalid arguments", "connect: Invalid arguments",
                                        "connect: Invalid URL", "connect: Invalid URL", "connect: Invalid URL"}));
    EXPECT_TRUE(raised.isEmpty()) << raised.join('\n').toStdString();
}

TEST_F(JsWebSocket, NativesDoNothingOnceTheBridgeIsGone) {
    onActor([this] { bridge.reset(); });
    EXPECT_EQ(evaluate("[setTimeout(() => {}, 1), tn_socket_send({arguments: {data: 'x'}}), "
                       "tn_socket_isOpen({arguments: {}}), typeof tn_socket_close({arguments: {}})].join()"),
              "0,false,false,undefined");
}

// Virtual time: timers fire only as the test advances the clock.
class JsWebSocketTimers : public JsWebSocket {
protected:
    void TearDown() override {
        JsWebSocket::TearDown();
        // Pending calls hold script values, which go with the clock: on the actor.
        onActor([this] {
            install.reset();
            clock.reset();
        });
    }
    void advance(std::chrono::milliseconds step) { clock->advance(step); }

    std::shared_ptr<VirtualTaskClock> clock = std::make_shared<VirtualTaskClock>();
    std::optional<ScopedService<TaskClock>> install{std::in_place, TaskClock::slot(), clock};
};

TEST_F(JsWebSocketTimers, IdsCountFromOneAndEitherClearStopsEitherKind) {
    EXPECT_EQ(evaluate("var fired = [];"
                       "const once = setTimeout(() => fired.push('once'), 10);"
                       "const every = setInterval(() => fired.push('every'), 10);"
                       "[once, every].join()"),
              "1,2");
    evaluate("clearInterval(once)");
    advance(25ms);
    EXPECT_EQ(evaluate("fired.join()"), "every,every");
    onActor([this] { EXPECT_FALSE(bridge->holdsTimer(1)); });
    evaluate("clearTimeout(every)");
    advance(50ms);
    EXPECT_EQ(evaluate("fired.join()"), "every,every");
    // A cleared id is never handed out again; a fired one-shot leaves the table.
    EXPECT_EQ(evaluate("setTimeout(() => fired.push('later')) + ',' + fired.length"), "3,2");
    advance(1ms);
    EXPECT_EQ(evaluate("fired.join()"), "every,every,later");
    onActor([this] { EXPECT_FALSE(bridge->holdsTimer(3)); });
}

// The callback runs from the event loop, never inside setTimeout; one that is no function
// raises in the context.
TEST_F(JsWebSocketTimers, CallbacksRunLaterAndAMissingOneRaises) {
    EXPECT_EQ(evaluate("var ran = false; setTimeout(() => { ran = true; }, 0); String(ran)"), "false");
    evaluate("tn_setTimeout({arguments: {delay: 5}})");
    advance(5ms);
    EXPECT_EQ(evaluate("String(ran)"), "true");
    ASSERT_EQ(raised.size(), 1);
    EXPECT_TRUE(raised[0].startsWith("TypeError")) << raised[0].toStdString();
}

// A socket whose upgrade never answers fails after 60 s.
TEST_F(JsWebSocketTimers, AnUnansweredUpgradeTimesOut) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    evaluate(QStringLiteral("connectTo({url: 'ws://127.0.0.1:%1/'})").arg(silent.serverPort()));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return silent.hasPendingConnections(); }));
    advance(59s);
    EXPECT_EQ(evaluate("events.length + ' ' + tn_socket_client.isOpen()"), "0 true");
    advance(1s);
    EXPECT_EQ(events(3), (QStringList{"error:The request timed out.", "error:The request timed out.",
                                      "close:1006:Connection closed"}));
    EXPECT_EQ(evaluate("opened"), "0");
}

// The client alone: close codes, and the thread every callback runs on.
class WebSocketClientTest : public testing::Test {
protected:
    void SetUp() override {
        onActor([this] {
            client = std::make_shared<WebSocketClient>();
            const auto note = [this](const QString &event) {
                const std::lock_guard lock(mutex);
                seen << event;
                onActorEveryTime = onActorEveryTime && JSActor::shared()->isCurrent();
            };
            client->onConnect = [note] { note("connect"); };
            client->onMessage = [note](const QString &text) { note("message " + text); };
            client->onError = [note](std::exception_ptr) { note("error"); };
            client->onClose = [note](int code, const std::optional<QString> &reason) {
                note(QStringLiteral("close %1 %2").arg(code).arg(reason.value_or("-")));
            };
        });
    }
    void TearDown() override {
        onActor([this] { client.reset(); });
    }
    QStringList events(int count) {
        TestSupport::waitUntil([&] {
            const std::lock_guard lock(mutex);
            return seen.size() >= count;
        });
        const std::lock_guard lock(mutex);
        return seen;
    }

    TestServer server;
    std::shared_ptr<WebSocketClient> client;
    std::mutex mutex;
    QStringList seen;
    bool onActorEveryTime = true;
};

TEST_F(WebSocketClientTest, DisconnectSendsOnlyThePermittedCodes) {
    const struct {
        int code;
        int sent;
    } cases[] = {{1001, 1001}, {1003, 1003}, {4000, 1000}, {1005, 1000}};
    int socketIndex = 0;
    for (const auto &closing : cases) {
        onActor([&] { client->connect(QUrl(server.url()), std::nullopt); });
        const auto peer = server.peer(std::size_t(socketIndex));
        ASSERT_TRUE(TestSupport::waitUntil([&] { return onActor([&] { return client->isConnected(); }); }));
        peer->socket->sendTextMessage(QStringLiteral("hi"));
        events(4 * socketIndex + 2);
        onActor([&] { client->disconnect(closing.code, QStringLiteral("going")); });
        ASSERT_TRUE(TestSupport::waitUntil([&] { return peer->closed; }));
        EXPECT_EQ(peer->closeCode, closing.sent);
        EXPECT_EQ(peer->closeReason, "going");
        ++socketIndex;
    }
    const QStringList oneSocket{"connect", "message hi", "error", "close 1006 Connection closed"};
    EXPECT_EQ(events(16), oneSocket + oneSocket + oneSocket + oneSocket);
    EXPECT_TRUE(onActorEveryTime);
}

TEST_F(WebSocketClientTest, SendBeforeConnectReportsNotConnectedInTheCaller) {
    const auto kind = onActor([this] {
        std::optional<WebSocketError::Kind> reported;
        client->onError = [&reported](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const WebSocketError &socketError) {
                reported = socketError.kind();
            }
        };
        client->send(QStringLiteral("lost"));
        client->onError = nullptr;
        return reported;
    });
    EXPECT_EQ(kind, WebSocketError::Kind::notConnected);
}

// Option headers join the upgrade request; the handshake's own are Qt's and are not doubled.
TEST_F(WebSocketClientTest, OptionsAddHeadersAndReplaceTheQuery) {
    QTcpServer raw;
    ASSERT_TRUE(raw.listen(QHostAddress::LocalHost, 0));
    QByteArray request;
    QObject::connect(&raw, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = raw.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [socket, &request] { request += socket->readAll(); });
    });
    WebSocketClient::Options options;
    options.headers = {{"X-Trace", "7"}, {"upgrade", "h2c"}, {"Authorization", "Basic eA=="}};
    options.queryParams = QList<QPair<QString, QString>>{{"b", "2"}, {"a", "1 1"}};
    onActor([&] {
        client->connect(QUrl(QStringLiteral("ws://127.0.0.1:%1/path?old=1").arg(raw.serverPort())), "t", options);
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return request.contains("\r\n\r\n"); }));
    const QList<QByteArray> lines = request.split('\n');
    EXPECT_TRUE(lines[0].startsWith("GET /path?b=2&a=1%201 HTTP/1.1")) << lines[0].toStdString();
    const auto count = [&](const QByteArray &prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const QByteArray &line) { return line.toLower().startsWith(prefix.toLower()); });
    };
    EXPECT_EQ(count("X-Trace: 7"), 1);
    EXPECT_EQ(count("Upgrade:"), 1);
    EXPECT_EQ(count("Upgrade: h2c"), 0);
    EXPECT_EQ(count("Authorization:"), 1);
    EXPECT_EQ(count("Authorization: Basic eA=="), 1);
}

TEST_F(WebSocketClientTest, ARefusedUpgradeReportsTheFailureOnTheActor) {
    QTcpServer refusing;  // answers the upgrade with a plain HTTP error
    ASSERT_TRUE(refusing.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&refusing, &QTcpServer::newConnection, [&] {
        QTcpSocket *socket = refusing.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
        });
    });
    onActor([&] { client->connect(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(refusing.serverPort())), "t"); });
    EXPECT_EQ(events(3), (QStringList{"error", "error", "close 1006 Connection closed"}));
    EXPECT_TRUE(onActorEveryTime);
    EXPECT_FALSE(onActor([&] { return client->isConnected(); }));
}

}  // namespace
