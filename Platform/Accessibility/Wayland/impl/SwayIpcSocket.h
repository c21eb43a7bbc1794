#pragma once

#include "Platform/Accessibility/Wayland/SwayIpcFraming.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

namespace Platform {

// A connection to sway's IPC socket, read and written by the calling thread with waits of at
// most `timeout` each. Main thread.
class SwayIpcSocket {
public:
    enum Type : uint32_t {
        runCommand = 0,
        subscribe = 2,
        getTree = 4,
        windowEvent = 0x80000003,
        workspaceEvent = 0x80000000,
        outputEvent = 0x80000001,
        shutdownEvent = 0x80000006,
    };

    // Nothing when nothing listens at the path.
    static std::unique_ptr<SwayIpcSocket> connect(const QString &path);
    ~SwayIpcSocket();
    SwayIpcSocket(const SwayIpcSocket &) = delete;
    SwayIpcSocket &operator=(const SwayIpcSocket &) = delete;

    int descriptor() const { return m_fd; }
    bool send(uint32_t type, const QByteArray &payload);
    // The answer to a request of that type, events that come first kept for takeEvent();
    // nothing when the socket fails or stays silent for `timeout`.
    std::optional<QByteArray> request(uint32_t type, const QByteArray &payload, std::chrono::milliseconds timeout);
    // Reads what has arrived without waiting; false once the socket closed or broke its framing.
    bool readAvailable();
    std::optional<SwayIpcMessage> takeEvent();

private:
    explicit SwayIpcSocket(int fd) : m_fd(fd) {}
    bool readOnce(std::chrono::milliseconds timeout);

    int m_fd;
    SwayIpcFraming m_framing;
    std::deque<SwayIpcMessage> m_events;
    std::deque<SwayIpcMessage> m_replies;
};

}  // namespace Platform
