#include "JavascriptRuntime/WebSocketAPI.h"

#include "JavascriptRuntime/RuntimeLog.h"
#include "JavascriptRuntime/WebSocketClient.h"
#include "JavascriptRuntime/WebSocketError.h"
#include "Platform/Json/Json.h"

#include <QUrl>
#include <QUrlQuery>

#include <cmath>

using namespace Platform;

namespace JavascriptRuntime {

namespace {
const Logger &webSocketAPILog() { return runtimeLogger(u"WebSocketAPI"); }

const QString socketClientScript = QStringLiteral(R"(const tn_socket_client = {
  setInitialConfig: function (config) {
    tn_socket_setInitialConfig({ arguments: { config: config } });
  },
  connect: async function (params) {
    return new Promise((resolve, reject) => {
      tn_socket_connect({ success: () => resolve(), error: (err) => reject(err), arguments: { params: params } });
    });
  },
  send: function (data) {
    const dataString = typeof data === 'string' ? data : JSON.stringify(data);
    return tn_socket_send({ arguments: { data: dataString } });
  },
  close: function () {
    tn_socket_close({ arguments: {} });
  },
  isOpen: function () {
    return tn_socket_isOpen({ arguments: {} });
  },
  setOnCloseHandler: function (handler) {
    tn_socket_setOnCloseHandler({ arguments: { handler: handler } });
  },
  setOnErrorHandler: function (handler) {
    tn_socket_setOnErrorHandler({ arguments: { handler: handler } });
  },
};
)");

const QString timerScript = QStringLiteral(R"(// Override with native implementations
setTimeout = function (callback, delay) {
  return tn_setTimeout({ arguments: { callback: callback, delay: delay } });
};
setInterval = function (callback, delay) {
  return tn_setInterval({ arguments: { callback: callback, delay: delay } });
};
clearTimeout = function (timerId) {
  tn_clearTimeout({ arguments: { timerId: timerId } });
};
clearInterval = function (timerId) {
  tn_clearInterval({ arguments: { timerId: timerId } });
};
)");

// The member "arguments" of a native's one argument, when both are objects.
std::optional<JSValue> argumentsOf(const JSNativeCall &call) {
    const JSValue argument = call.argument(0);
    if (!argument.isObject())
        return std::nullopt;
    JSValue arguments = argument.valueForProperty(QStringLiteral("arguments"));
    if (!arguments.isObject())
        return std::nullopt;
    return arguments;
}

const nlohmann::json *member(const ErrorUserInfo &dictionary, const char *name) {
    const auto found = dictionary.find(QString::fromLatin1(name));
    return found == dictionary.end() ? nullptr : std::get_if<nlohmann::json>(&found->second);
}

std::optional<QString> textMember(const ErrorUserInfo &dictionary, const char *name) {
    const nlohmann::json *value = member(dictionary, name);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

// Whole numbers only, whether scripts wrote them as 3 or 3.0.
std::optional<qint64> integerMember(const ErrorUserInfo &dictionary, const char *name) {
    const nlohmann::json *value = member(dictionary, name);
    if (!value || !value->is_number())
        return std::nullopt;
    if (value->is_number_integer())
        return value->get<qint64>();
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::trunc(number) != number || std::abs(number) > 9007199254740992.0)
        return std::nullopt;
    return qint64(number);
}

QUrl withQueryItems(QUrl url, const ErrorUserInfo &params) {
    QUrlQuery query(url);
    if (const auto sessionId = textMember(params, "connectionSessionId"); sessionId && !sessionId->isEmpty())
        query.addQueryItem(QStringLiteral("connSessionId"), *sessionId);
    if (const auto anonymousId = textMember(params, "anonymousUserID"))
        query.addQueryItem(QStringLiteral("anonId"), *anonymousId);
    if (const auto group = textMember(params, "abTestGroupID"))
        query.addQueryItem(QStringLiteral("abIdV2"), *group);
    if (const auto platform = textMember(params, "platformType"))
        query.addQueryItem(QStringLiteral("platform"), *platform);
    if (const auto retry = integerMember(params, "retry"))
        query.addQueryItem(QStringLiteral("retry"), QString::number(*retry));
    url.setQuery(query);
    return url;
}
}  // namespace

std::shared_ptr<WebSocketAPI> WebSocketAPI::make(std::shared_ptr<WebSocketClient> socketClient) {
    std::shared_ptr<WebSocketAPI> bridge(new WebSocketAPI(std::move(socketClient)));
    bridge->m_socketClient->onClose = [weak = std::weak_ptr<WebSocketAPI>(bridge)](
                                          int code, const std::optional<QString> &reason) {
        if (const auto bridge = weak.lock())
            bridge->forwardClose(code, reason);
    };
    return bridge;
}

WebSocketAPI::WebSocketAPI(std::shared_ptr<WebSocketClient> socketClient) : m_socketClient(std::move(socketClient)) {}

WebSocketAPI::~WebSocketAPI() = default;

void WebSocketAPI::install(JSContext &context) {
    const std::weak_ptr<WebSocketAPI> weak = weak_from_this();
    // A native that does nothing and gives fallback once the bridge is gone.
    const auto native = [weak](auto body) {
        return JSNativeFunction([weak, body](const JSNativeCall &call) -> std::optional<JSValue> {
            if (const auto bridge = weak.lock())
                return body(*bridge, call);
            return std::nullopt;
        });
    };
    const auto fallback = [](const JSNativeCall &call, auto value) -> std::optional<JSValue> {
        return JSValue::make(value, call.context);
    };
    const auto handlerSetter = [native](std::optional<JSValue> WebSocketAPI::*handler) {
        return native([handler](WebSocketAPI &bridge, const JSNativeCall &call) -> std::optional<JSValue> {
            if (const auto arguments = argumentsOf(call))
                bridge.*handler = arguments->valueForProperty(QStringLiteral("handler"));
            return std::nullopt;
        });
    };

    context.setObject(native([](WebSocketAPI &bridge, const JSNativeCall &call) -> std::optional<JSValue> {
                          bridge.setInitialConfig(call);
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_socket_setInitialConfig"));
    context.setObject(native([](WebSocketAPI &bridge, const JSNativeCall &call) -> std::optional<JSValue> {
                          bridge.connect(call);
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_socket_connect"));
    context.setObject(JSNativeFunction([weak, fallback](const JSNativeCall &call) -> std::optional<JSValue> {
                          const auto bridge = weak.lock();
                          const auto arguments = argumentsOf(call);
                          const std::optional<JSValue> data =
                              arguments ? std::optional(arguments->valueForProperty(QStringLiteral("data")))
                                        : std::nullopt;
                          if (!bridge || !data || !data->isString())
                              return fallback(call, false);
                          bridge->m_socketClient->send(data->toString());
                          return fallback(call, true);
                      }),
                      QStringLiteral("tn_socket_send"));
    context.setObject(native([](WebSocketAPI &bridge, const JSNativeCall &) -> std::optional<JSValue> {
                          bridge.m_socketClient->disconnect(1000, std::nullopt);
                          return std::nullopt;
                      }),
                      QStringLiteral("tn_socket_close"));
    context.setObject(JSNativeFunction([weak, fallback](const JSNativeCall &call) -> std::optional<JSValue> {
                          const auto bridge = weak.lock();
                          return fallback(call, bridge && bridge->m_socketClient->isConnected());
                      }),
                      QStringLiteral("tn_socket_isOpen"));
    context.setObject(handlerSetter(&WebSocketAPI::m_onCloseHandler), QStringLiteral("tn_socket_setOnCloseHandler"));
    context.setObject(handlerSetter(&WebSocketAPI::m_onErrorHandler), QStringLiteral("tn_socket_setOnErrorHandler"));
    context.evaluateScript(socketClientScript);

    const auto scheduler = [weak, fallback](bool repeats) {
        return JSNativeFunction([weak, fallback, repeats](const JSNativeCall &call) -> std::optional<JSValue> {
            const auto bridge = weak.lock();
            return fallback(call, bridge ? double(bridge->schedule(call, repeats)) : 0.0);
        });
    };
    const JSNativeFunction clearer =
        native([](WebSocketAPI &bridge, const JSNativeCall &call) -> std::optional<JSValue> {
            bridge.clear(call);
            return std::nullopt;
        });
    context.setObject(scheduler(false), QStringLiteral("tn_setTimeout"));
    context.setObject(clearer, QStringLiteral("tn_clearTimeout"));
    context.setObject(scheduler(true), QStringLiteral("tn_setInterval"));
    context.setObject(clearer, QStringLiteral("tn_clearInterval"));
    context.evaluateScript(timerScript);

    m_messageHandler = [](const QString &text) { webSocketAPILog().debug("%s", text); };
    webSocketAPILog().debug("WebSocketAPI - Attempting to connect to WebSocket...");
}

void WebSocketAPI::disconnect(const QString &reason) { m_socketClient->disconnect(1000, reason); }

void WebSocketAPI::setInitialConfig(const JSNativeCall &call) {
    const auto arguments = argumentsOf(call);
    const JSValue config =
        arguments ? arguments->valueForProperty(QStringLiteral("config")) : JSValue::undefined(call.context);
    if (!config.isObject()) {
        webSocketAPILog().error("setInitialConfig: Invalid arguments");
        return;
    }
    // Without an address the one given to connect serves.
    const JSValue url = config.valueForProperty(QStringLiteral("url"));
    if (url.isDefinedAndNotNull())
        m_socketURL = url.toString();
    const JSValue onMessageCallback = config.valueForProperty(QStringLiteral("onMessageCallback"));
    m_onMessageCallback = onMessageCallback;
    m_globalMessageHandler = QStringLiteral("socketMessageHandler");
    JSContext context = call.context;
    context.setObject(onMessageCallback, *m_globalMessageHandler);
}

void WebSocketAPI::connect(const JSNativeCall &call) {
    const auto arguments = argumentsOf(call);
    const std::optional<ErrorUserInfo> params =
        arguments ? arguments->valueForProperty(QStringLiteral("params")).toDictionary() : std::nullopt;
    if (!params) {
        webSocketAPILog().error("connect: Invalid arguments");
        return;
    }
    const JSValue argument = call.argument(0);
    const std::optional<QString> address = m_socketURL ? m_socketURL : textMember(*params, "url");
    const QUrl url(address.value_or(QString()), QUrl::StrictMode);
    if (!address || address->isEmpty() || !url.isValid()) {
        webSocketAPILog().error("connect: Invalid URL");
        const JSValue error = argument.valueForProperty(QStringLiteral("error"));
        if (!error.isUndefined())
            error.call({QStringLiteral("Invalid URL")});
        return;
    }

    const std::weak_ptr<WebSocketAPI> weak = weak_from_this();
    m_socketClient->onMessage = [weak](const QString &text) {
        if (const auto bridge = weak.lock())
            bridge->forwardMessage(text);
    };
    m_socketClient->onError = [weak](std::exception_ptr error) {
        if (const auto bridge = weak.lock())
            bridge->forwardError(std::move(error));
    };
    m_socketClient->onConnect = [success = argument.valueForProperty(QStringLiteral("success"))] {
        if (!success.isUndefined())
            success.call({});
    };
    m_bearerToken = textMember(*params, "userToken");
    m_socketClient->connect(withQueryItems(url, *params), m_bearerToken);
    webSocketAPILog().debug("Connecting to WebSocket: %s", *address);
}

void WebSocketAPI::forwardMessage(const QString &text) {
    if (m_onMessageCallback)
        m_onMessageCallback->call({JSArgument::Map{{QStringLiteral("data"), text}}});
    if (const auto handler = m_messageHandler)
        handler(QStringLiteral("📨 Received: ") + text);
}

void WebSocketAPI::forwardClose(int code, const std::optional<QString> &reason) {
    if (m_onCloseHandler)
        m_onCloseHandler->call(
            {JSArgument::Map{{QStringLiteral("code"), code}, {QStringLiteral("reason"), reason.value_or(QString())}}});
}

void WebSocketAPI::forwardError(std::exception_ptr error) {
    if (m_onErrorHandler)
        m_onErrorHandler->call({localizedDescriptionOf(error)});
}

std::int64_t WebSocketAPI::schedule(const JSNativeCall &call, bool repeats) {
    const auto arguments = argumentsOf(call);
    if (!arguments)
        return 0;
    const std::int32_t delay = arguments->valueForProperty(QStringLiteral("delay")).toInt32();
    const std::int64_t id = m_timerIdCounter++;
    // A callback that is no function raises in the context, as a script's call would.
    m_timers->schedule(id, repeats, std::chrono::milliseconds(std::max(delay, 0)),
                       [callback = arguments->valueForProperty(QStringLiteral("callback"))] { callback.call({}); });
    return id;
}

void WebSocketAPI::clear(const JSNativeCall &call) {
    const auto arguments = argumentsOf(call);
    if (!arguments)
        return;
    m_timers->clear(arguments->valueForProperty(QStringLiteral("timerId")).toInt32());
}

}  // namespace JavascriptRuntime
