#include "JavascriptRuntime/WebSocketError.h"

#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Network/URLError.h"

namespace JavascriptRuntime {

namespace {
[[maybe_unused]] const bool webSocketErrorBridged = Platform::registerPlatformErrorBridge<WebSocketError>(
    "JavascriptRuntime.WebSocketError", [](const WebSocketError &error) { return std::int64_t(error.kind()); });
}  // namespace

WebSocketError::WebSocketError(Kind kind, std::exception_ptr underlying)
    : m_kind(kind), m_underlying(std::move(underlying)), m_what(description().toStdString()) {}

QString WebSocketError::description() const {
    switch (m_kind) {
    case Kind::sendFailed:
        return QStringLiteral("The WebSocket message could not be sent.");
    case Kind::connectionFailed:
        return QStringLiteral("The WebSocket connection failed.");
    case Kind::notConnected:
        return QStringLiteral("The WebSocket is not connected.");
    case Kind::invalidURL:
        return QStringLiteral("The WebSocket address is not valid.");
    }
    return {};
}

QString localizedDescriptionOf(const std::exception_ptr &error) {
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const Platform::URLError &urlError) {
        return urlError.localizedDescription();
    } catch (...) {}
    return Platform::describeError(error);
}

}  // namespace JavascriptRuntime
