#include "JavascriptRuntime/WebSocketClient.h"

#include "JavascriptRuntime/RuntimeLog.h"
#include "JavascriptRuntime/WebSocketError.h"
#include "JavascriptRuntime/impl/Utf8.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/LocalBackendAccess/LocalBackendAccess.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLErrorMapping.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/TaskClock.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QNetworkRequest>
#include <QPointer>
#include <QStringList>
#include <QUrlQuery>
#include <QWebSocket>

using namespace Platform;
using namespace std::chrono_literals;

namespace JavascriptRuntime {

namespace {
const Logger &webSocketClientLog() { return runtimeLogger(u"WebSocketClient"); }

constexpr auto openTimeout = 60s;

// The handshake headers that Qt writes itself; a second copy would break the upgrade.
bool isHandshakeHeader(const QByteArray &name) {
    for (const char *own : {"Upgrade", "Connection", "Sec-WebSocket-Version"}) {
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The address with the scheme its handshake request goes out with, as the back-end access knows
// addresses.
QUrl handshakeAddress(QUrl address) {
    address.setScheme(address.scheme() == u"wss" ? QStringLiteral("https") : QStringLiteral("http"));
    return address;
}

// Permitted codes pass; anything else goes out as a normal closure.
QWebSocketProtocol::CloseCode sentCloseCode(int code) {
    return code >= 1001 && code <= 1003 ? QWebSocketProtocol::CloseCode(code) : QWebSocketProtocol::CloseCodeNormal;
}

// Qt hands a close reason over as text, without telling an absent reason from an empty one
// (both are no bytes on the wire): either reads "Unknown".
QString receivedCloseReason(const QString &reason) { return reason.isEmpty() ? QStringLiteral("Unknown") : reason; }
}  // namespace

// One socket and what is known of its end. The socket is a child of the actor's context
// object and deletes itself once closed.
struct WebSocketClient::Connection {
    QPointer<QWebSocket> socket;
    QUrl url;
    TimerId openTimeout = 0;
    // Sends made while the upgrade handshake is under way, written once it is open.
    QStringList pendingSends;
    bool closedByUs = false;
    bool closingByPeer = false;
    bool finished = false;
    // The transport's own error, when it gave one.
    std::exception_ptr failure;

    bool isRunning() const { return socket && !closedByUs && !finished; }
    void write(const std::weak_ptr<WebSocketClient> &client, const QString &text) const {
        const QByteArray bytes = text.toUtf8();
        if (socket->sendTextMessage(text) == bytes.size())
            return;
        if (const auto owner = client.lock()) {
            if (const auto onError = owner->onError)
                onError(std::make_exception_ptr(WebSocketError(WebSocketError::Kind::sendFailed)));
        }
    }
};

WebSocketClient::~WebSocketClient() { closeCurrent(1000, QStringLiteral("Client deallocated")); }

void WebSocketClient::connect(const QUrl &url, const std::optional<QString> &token, const Options &options) {
    closeCurrent(1000,
                 QStringLiteral("Close the existing socket connection if there is any, before opening a new one."));

    QUrl address = url;
    if (options.queryParams) {
        QUrlQuery query;
        for (const auto &[name, value] : *options.queryParams)
            query.addQueryItem(name, value);
        address.setQuery(query);
    }
    QNetworkRequest request(address);
    if (token)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    for (const auto &[name, value] : options.headers) {
        if (!isHandshakeHeader(name))
            request.setRawHeader(name, value);
    }
    // The user's own LocalBackend takes its secret, and nothing is sent there before it answers.
    const std::shared_ptr<LocalBackendAccess> backend = LocalBackendAccess::shared();
    const std::optional<QByteArray> key = backend->keyFor(handshakeAddress(address));
    if (key)
        request.setRawHeader(LocalBackendKeys::header, *key);

    auto connection = std::make_shared<Connection>();
    connection->socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, JSActor::shared()->context());
    connection->url = address;
    m_current = connection;
    if (backend->serves(handshakeAddress(address)) && !key) {
        connection->failure = std::make_exception_ptr(URLError(URLError::cannotConnectToHost, address));
        Platform::queueOn(connection->socket, [weak = weak_from_this(), connection] {
            if (const auto client = weak.lock())
                client->finish(connection);
            connection->socket->deleteLater();
        });
        return;
    }
    watch(connection);
    connection->openTimeout = TaskClock::shared()->schedule(openTimeout, connection->socket, [connection] {
        if (!connection->isRunning() || connection->socket->state() == QAbstractSocket::ConnectedState)
            return;
        connection->failure = std::make_exception_ptr(URLError(URLError::timedOut, connection->url));
        connection->closedByUs = true;
        connection->socket->abort();
    });
    connection->socket->open(request);
}

void WebSocketClient::watch(const std::shared_ptr<Connection> &connection) {
    const std::weak_ptr<WebSocketClient> weak = weak_from_this();
    QWebSocket *socket = connection->socket;
    const auto deliver = [weak, connection](const QString &text) {
        if (connection->closedByUs)
            return;
        if (const auto client = weak.lock()) {
            if (const auto onMessage = client->onMessage)
                onMessage(text);
        }
    };
    QObject::connect(socket, &QWebSocket::connected, socket, [weak, connection] {
        TaskClock::shared()->cancel(connection->openTimeout);
        if (!connection->isRunning())
            return;
        for (const QString &text : std::exchange(connection->pendingSends, {}))
            connection->write(weak, text);
        webSocketClientLog().debug("✅ WebSocket connected successfully");
        if (const auto client = weak.lock()) {
            if (const auto onConnect = client->onConnect)
                onConnect();
        }
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket, deliver);
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
                     [deliver](const QByteArray &data) { deliver(detail::decodeUtf8(data).value_or(QString())); });
    QObject::connect(socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), socket,
                     [connection](QAbstractSocket::SocketError error) {
                         if (!connection->failure && connection->socket)
                             connection->failure = std::make_exception_ptr(
                                 URLError(urlErrorCode(error), connection->url, connection->socket->errorString()));
                     });
    QObject::connect(socket, &QWebSocket::aboutToClose, socket, [connection] {
        if (!connection->closedByUs)
            connection->closingByPeer = true;
    });
    QObject::connect(socket, &QWebSocket::stateChanged, socket, [weak, connection](QAbstractSocket::SocketState state) {
        if (state != QAbstractSocket::UnconnectedState)
            return;
        // Queued, so that an error the transport reports right after the state change is
        // known by then.
        Platform::queueOn(connection->socket, [weak, connection] {
            if (const auto client = weak.lock())
                client->finish(connection);
            connection->finished = true;
            connection->socket->deleteLater();
        });
    });
}

void WebSocketClient::finish(const std::shared_ptr<Connection> &connection) {
    if (connection->finished)
        return;
    connection->finished = true;
    const QWebSocket &socket = *connection->socket;
    if (connection->closingByPeer) {
        const int code = socket.closeCode();
        const QString reason = receivedCloseReason(socket.closeReason());
        webSocketClientLog().debug("WebSocket closed with code: %ld, reason: %s", long(code), reason);
        if (const auto close = onClose)
            close(code, reason);
    }
    if (connection->failure) {
        webSocketClientLog().error("❌ WebSocket task failed: %s", localizedDescriptionOf(connection->failure));
        if (const auto error = onError)
            error(connection->failure);
    }
    const std::exception_ptr ended = connection->failure
                                         ? connection->failure
                                         : std::make_exception_ptr(WebSocketError(WebSocketError::Kind::notConnected));
    webSocketClientLog().error("WebSocket receive error: %{public}@", describeError(ended));
    if (const auto error = onError)
        error(ended);
    if (const auto close = onClose)
        close(1006, QStringLiteral("Connection closed"));
}

void WebSocketClient::send(const QString &text) {
    if (!isConnected()) {
        if (const auto error = onError)
            error(std::make_exception_ptr(WebSocketError(WebSocketError::Kind::notConnected)));
        return;
    }
    const std::shared_ptr<Connection> connection = m_current;
    if (connection->socket->state() != QAbstractSocket::ConnectedState) {
        connection->pendingSends.append(text);
        return;
    }
    Platform::queueOn(connection->socket, [weak = weak_from_this(), connection, text] {
        if (connection->isRunning())
            connection->write(weak, text);
    });
}

void WebSocketClient::disconnect(int code, const std::optional<QString> &reason) {
    closeCurrent(sentCloseCode(code), reason.value_or(QString()));
}

bool WebSocketClient::isConnected() const { return m_current && m_current->isRunning(); }

void WebSocketClient::closeCurrent(int code, const QString &reason) {
    const std::shared_ptr<Connection> connection = std::exchange(m_current, nullptr);
    if (!connection || !connection->isRunning())
        return;
    connection->closedByUs = true;
    QWebSocket *socket = connection->socket;
    if (socket->state() == QAbstractSocket::ConnectedState)
        socket->close(QWebSocketProtocol::CloseCode(code), reason);
    else
        socket->abort();
}

}  // namespace JavascriptRuntime
