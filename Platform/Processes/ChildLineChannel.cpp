#include "Platform/Processes/ChildLineChannel.h"

#include "Platform/Application/impl/LocalPeer.h"
#include "Platform/Json/Json.h"
#include "Platform/Logging/PlatformLog.h"
#include "Platform/Tasks/ThreadContext.h"

#include <QLocalSocket>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {
const Logger &channelLog() { return platformLogger(u"ChildLineChannel"); }

bool peerHasClosed(int descriptor) {
    pollfd waiting{.fd = descriptor, .events = POLLRDHUP, .revents = 0};
    return poll(&waiting, 1, 0) == 1 && (waiting.revents & (POLLRDHUP | POLLHUP)) != 0;
}
}  // namespace

std::optional<ChildLineChannel::SocketPair> ChildLineChannel::makeSocketPair() {
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        channelLog().error("makeSocketPair > socketpair failed: errno %d", errno);
        return std::nullopt;
    }
    return SocketPair{ends[0], ends[1]};
}

void ChildLineChannel::placeChildEnd(int childEnd) {
    if (childEnd == childDescriptor) {
        const int flags = fcntl(childEnd, F_GETFD);
        if (flags >= 0)
            fcntl(childEnd, F_SETFD, flags & ~FD_CLOEXEC);
        return;
    }
    // The copy stays open across exec; the original closes with it.
    dup2(childEnd, childDescriptor);
}

std::unique_ptr<ChildLineChannel> ChildLineChannel::parentEnd(int ownEnd) {
    if (ownEnd < 0)
        return nullptr;
    return std::unique_ptr<ChildLineChannel>(new ChildLineChannel(ownEnd));
}

std::unique_ptr<ChildLineChannel> ChildLineChannel::inheritedChildEnd(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode)) {
        channelLog().error("inheritedChildEnd > descriptor %d is no socket", descriptor);
        return nullptr;
    }
    // A socket pair records the process that made it: that must be our parent, as the same user.
    const std::optional<LocalSocketPeer> peer = localSocketPeer(descriptor);
    if (!peer || peer->uid != geteuid() || peer->pid != getppid()) {
        // A parent that let this process go before it got here has closed its end (and, once it
        // ended, is no longer the parent): a normal end, not a stranger's socket.
        if (peerHasClosed(descriptor))
            channelLog().info("inheritedChildEnd > the parent let the channel go before it was taken up");
        else
            channelLog().error("inheritedChildEnd > the socket's peer is not this process's parent");
        return nullptr;
    }
    fcntl(descriptor, F_SETFD, FD_CLOEXEC);
    return std::unique_ptr<ChildLineChannel>(new ChildLineChannel(descriptor));
}

ChildLineChannel::ChildLineChannel(int descriptor) : m_socket(new QLocalSocket(this)) {
    if (!m_socket->setSocketDescriptor(descriptor)) {
        channelLog().error("channel > the descriptor cannot be used");
        ::close(descriptor);
        m_closedReported = true;
        return;
    }
    connect(m_socket, &QLocalSocket::readyRead, this, &ChildLineChannel::readLines);
    connect(m_socket, &QLocalSocket::disconnected, this, &ChildLineChannel::peerEnded);
}

ChildLineChannel::~ChildLineChannel() {
    m_onClosed = {};
    // What was sent last (a closing word) still goes out.
    if (m_socket) {
        m_socket->flush();
        m_socket->abort();
    }
}

void ChildLineChannel::setMessageHandler(MessageHandler handler) {
    m_onMessage = std::move(handler);
    if (m_onMessage && !m_pending.isEmpty())
        queueOn(this, [this] { readLines(); });
}

bool ChildLineChannel::isOpen() const {
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState && !m_closedReported;
}

bool ChildLineChannel::send(const nlohmann::json &message) {
    if (!isOpen())
        return false;
    QByteArray line = QByteArray::fromStdString(message.dump());
    line.append('\n');
    if (line.size() > maximumLineBytes) {
        channelLog().error("send > message of %lld bytes dropped", qlonglong(line.size()));
        return false;
    }
    return m_socket->write(line) == line.size();
}

void ChildLineChannel::close() {
    if (m_socket) {
        m_socket->flush();
        m_socket->disconnectFromServer();
    }
}

void ChildLineChannel::readLines() {
    // A handler may end the channel.
    const QPointer<ChildLineChannel> alive(this);
    if (!m_socket)
        return;
    m_pending.append(m_socket->readAll());
    qsizetype start = 0;
    for (; m_onMessage;) {
        const qsizetype end = m_pending.indexOf('\n', start);
        if (end < 0)
            break;
        const QByteArray line = m_pending.sliced(start, end - start);
        start = end + 1;
        Result<nlohmann::json> message = parseJson(line);
        // Each message is an object; anything else is dropped, never acted on. Its content is
        // not logged: it may hold the user's text.
        if (!message || !message->is_object()) {
            channelLog().error("readLines > dropped a line that is no JSON object");
            continue;
        }
        m_onMessage(*message);
        if (!alive || !m_socket)
            return;
    }
    m_pending.remove(0, start);
    // The line not ended yet.
    if (m_pending.size() - (m_pending.lastIndexOf('\n') + 1) > maximumLineBytes) {
        channelLog().error("readLines > line longer than %lld bytes: closing", qlonglong(maximumLineBytes));
        m_pending.clear();
        m_socket->abort();
        peerEnded();
    }
}

void ChildLineChannel::peerEnded() {
    if (m_closedReported)
        return;
    m_closedReported = true;
    if (m_onClosed)
        m_onClosed();
}

}  // namespace Platform

#include "moc_ChildLineChannel.cpp"
