#pragma once

#include <QByteArray>

#include <cstdint>
#include <deque>
#include <optional>

namespace Platform {

// One message of sway's IPC: its type (events have the high bit set) and its payload.
struct SwayIpcMessage {
    uint32_t type = 0;
    QByteArray payload;
};

// The i3-ipc framing sway speaks: "i3-ipc", the payload's length and the message type as
// native 32-bit numbers, then the payload. Bytes go in as they arrive; whole messages come out.
class SwayIpcFraming {
public:
    // Past this a payload is no answer of sway's (a GET_TREE of hundreds of windows is a few MB).
    static constexpr uint32_t largestPayload = 64u << 20;

    // False once the bytes are no framing (a wrong magic, a payload too large): the socket is
    // then read no further.
    bool append(const QByteArray &bytes);
    std::optional<SwayIpcMessage> take();
    bool isBroken() const { return m_broken; }

    static QByteArray frame(uint32_t type, const QByteArray &payload);

private:
    QByteArray m_pending;
    std::deque<SwayIpcMessage> m_messages;
    bool m_broken = false;
};

}  // namespace Platform
