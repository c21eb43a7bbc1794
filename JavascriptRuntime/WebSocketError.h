#pragma once

#include <QString>

#include <exception>
#include <string>

namespace JavascriptRuntime {

// A failure of the WebSocket client's own making. The client itself raises only notConnected;
// failures of the connection come as the transport's URLError.
class WebSocketError : public std::exception {
public:
    enum class Kind {
        sendFailed,
        connectionFailed,
        notConnected,
        invalidURL
    };

    // underlying: what made a send fail (sendFailed only).
    explicit WebSocketError(Kind kind, std::exception_ptr underlying = {});

    Kind kind() const { return m_kind; }
    const std::exception_ptr &underlying() const { return m_underlying; }
    // "The WebSocket is not connected." and the like.
    QString description() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Kind m_kind;
    std::exception_ptr m_underlying;
    std::string m_what;
};

// The text a script is shown for a socket failure: a URLError's short localized text ("The
// request timed out."), any other error's description.
QString localizedDescriptionOf(const std::exception_ptr &error);

}  // namespace JavascriptRuntime
