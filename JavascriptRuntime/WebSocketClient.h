#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace JavascriptRuntime {

// The one native WebSocket connection behind an engine transport, over Qt WebSockets. It
// opens a socket with the user's bearer token, receives text, sends text and reports open,
// message, close and error events through four replaceable callbacks. It neither reconnects
// nor pings.
//
// Made, used and released on the JSActor thread (make it with std::make_shared); its sockets
// live there and every callback runs there from the event loop, except the notConnected
// report of send(), which comes at once in the caller.
//
// Each socket reports its end once: onError, then onClose(1006, "Connection closed"). A
// close the server started comes first as onClose with its code and reason, a transport
// failure first as onError. Events of a replaced socket reach the same callbacks.
class WebSocketClient : public std::enable_shared_from_this<WebSocketClient> {
public:
    struct Options {
        // Extra upgrade-request headers, replacing ours of the same name ("Authorization").
        // Qt writes the handshake's Upgrade, Connection and Sec-WebSocket-Version itself:
        // entries of those names are left out.
        QList<QPair<QByteArray, QByteArray>> headers;
        // When set, these replace the address's query items.
        std::optional<QList<QPair<QString, QString>>> queryParams;
    };

    WebSocketClient() = default;
    // Closes the current socket with 1000 and "Client deallocated"; its events are dropped.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient &) = delete;
    WebSocketClient &operator=(const WebSocketClient &) = delete;

    // Opens a new socket to url, closing the current one first (1000 and "Close the existing
    // socket connection if there is any, before opening a new one."). With a token the
    // upgrade request carries "Authorization: Bearer <token>". Opening fails after 60 s.
    void connect(const QUrl &url, const std::optional<QString> &token, const Options &options = {});
    // Sends text as one text message. Failures go to onError, never back to the caller;
    // without a running socket onError gets WebSocketError notConnected at once.
    void send(const QString &text);
    // Closes the current socket with code when it is 1001, 1002 or 1003 and with 1000
    // otherwise; without a socket does nothing.
    void disconnect(int code, const std::optional<QString> &reason);
    // True from connect() until the current socket closes or fails (also while the upgrade
    // handshake is under way).
    bool isConnected() const;

    std::function<void(const QString &text)> onMessage;
    // reason: "Unknown" when the server gave none.
    std::function<void(int code, const std::optional<QString> &reason)> onClose;
    // A URLError from the transport, or a WebSocketError.
    std::function<void(std::exception_ptr error)> onError;
    std::function<void()> onConnect;

private:
    struct Connection;
    void closeCurrent(int code, const QString &reason);
    void watch(const std::shared_ptr<Connection> &connection);
    void finish(const std::shared_ptr<Connection> &connection);

    std::shared_ptr<Connection> m_current;
};

}  // namespace JavascriptRuntime
