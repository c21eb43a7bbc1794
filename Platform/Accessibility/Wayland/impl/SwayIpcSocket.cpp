#include "Platform/Accessibility/Wayland/impl/SwayIpcSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Platform {

namespace {
bool isEvent(uint32_t type) { return type & 0x80000000u; }
}  // namespace

std::unique_ptr<SwayIpcSocket> SwayIpcSocket::connect(const QString &path) {
    const QByteArray bytes = path.toLocal8Bit();
    sockaddr_un address{};
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= sizeof(address.sun_path))
        return nullptr;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SwayIpcSocket>(new SwayIpcSocket(fd));
}

SwayIpcSocket::~SwayIpcSocket() { ::close(m_fd); }

bool SwayIpcSocket::send(uint32_t type, const QByteArray &payload) {
    const QByteArray bytes = SwayIpcFraming::frame(type, payload);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t sent =
            ::send(m_fd, bytes.constData() + written, std::size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        pollfd writable{m_fd, POLLOUT, 0};
        if (sent < 0 && errno == EAGAIN && ::poll(&writable, 1, 250) == 1)
            continue;
        return false;
    }
    return true;
}

bool SwayIpcSocket::readOnce(std::chrono::milliseconds timeout) {
    pollfd readable{m_fd, POLLIN, 0};
    const int ready = ::poll(&readable, 1, int(timeout.count()));
    if (ready <= 0)
        return false;
    return readAvailable();
}

bool SwayIpcSocket::readAvailable() {
    char buffer[65536];
    bool open = true;
    while (open) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got > 0)
            open = m_framing.append(QByteArray(buffer, qsizetype(got)));
        else if (got < 0 && errno == EAGAIN)
            break;
        else if (got == 0 || errno != EINTR)
            open = false;
    }
    while (std::optional<SwayIpcMessage> message = m_framing.take()) {
        if (isEvent(message->type))
            m_events.push_back(std::move(*message));
        else
            m_replies.push_back(std::move(*message));
    }
    return open;
}

std::optional<QByteArray> SwayIpcSocket::request(uint32_t type, const QByteArray &payload,
                                                 std::chrono::milliseconds timeout) {
    if (!send(type, payload))
        return std::nullopt;
    for (;;) {
        while (!m_replies.empty()) {
            SwayIpcMessage reply = std::move(m_replies.front());
            m_replies.pop_front();
            if (reply.type == type)
                return reply.payload;
        }
        if (!readOnce(timeout))
            return std::nullopt;
    }
}

std::optional<SwayIpcMessage> SwayIpcSocket::takeEvent() {
    if (m_events.empty())
        return std::nullopt;
    SwayIpcMessage event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

}  // namespace Platform
