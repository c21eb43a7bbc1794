#pragma once

#include "JavascriptRuntime/JSContext.h"
#include "JavascriptRuntime/impl/ScriptTimers.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace JavascriptRuntime {

class WebSocketClient;

// The WebSocket bridge of an engine transport: eleven tn_ natives over one WebSocketClient
// (tn_socket_* and the timers tn_setTimeout, tn_clearTimeout, tn_setInterval,
// tn_clearInterval), the script object tn_socket_client over them, and setTimeout and
// friends replaced by the native timers.
//
// Natives take one object whose member "arguments" holds the named arguments. They hold the
// bridge weakly: once it is gone they do nothing and return false, 0 or undefined.
//
// Made, used and released on the JSActor thread. Socket events and timer callbacks reach the
// scripts there, from the event loop.
class WebSocketAPI : public std::enable_shared_from_this<WebSocketAPI> {
public:
    // A bridge over socketClient, which it owns; sets the client's onClose.
    static std::shared_ptr<WebSocketAPI> make(std::shared_ptr<WebSocketClient> socketClient);
    ~WebSocketAPI();
    WebSocketAPI(const WebSocketAPI &) = delete;
    WebSocketAPI &operator=(const WebSocketAPI &) = delete;

    // Sets the seven socket natives and evaluates the tn_socket_client script, then the four
    // timer natives and the script that puts them behind setTimeout and friends. Connects
    // nothing.
    void install(JSContext &context);
    // Closes the client's socket, when it has one, with 1000 and reason.
    void disconnect(const QString &reason);

    // Whether timerId names a pending one-shot or a running interval.
    bool holdsTimer(std::int64_t timerId) const { return m_timers->holds(timerId); }

private:
    explicit WebSocketAPI(std::shared_ptr<WebSocketClient> socketClient);

    void setInitialConfig(const JSNativeCall &call);
    void connect(const JSNativeCall &call);
    void forwardMessage(const QString &text);
    void forwardClose(int code, const std::optional<QString> &reason);
    void forwardError(std::exception_ptr error);
    std::int64_t schedule(const JSNativeCall &call, bool repeats);
    void clear(const JSNativeCall &call);

    std::optional<JSValue> m_onMessageCallback;
    std::optional<JSValue> m_onCloseHandler;
    std::optional<JSValue> m_onErrorHandler;
    std::optional<QString> m_socketURL;
    std::optional<QString> m_globalMessageHandler;
    std::function<void(const QString &)> m_messageHandler;
    std::optional<QString> m_bearerToken;
    std::shared_ptr<WebSocketClient> m_socketClient;
    std::shared_ptr<ScriptTimers<std::int64_t>> m_timers = std::make_shared<ScriptTimers<std::int64_t>>();
    std::int64_t m_timerIdCounter = 1;
};

}  // namespace JavascriptRuntime
