#include "support/FakeSwaySocket.h"

#include "Platform/Accessibility/Wayland/SwayIpcFraming.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>

namespace TestSupport {

namespace {
constexpr uint32_t swaySubscribe = 2;
constexpr uint32_t swayGetTree = 4;

void writeAll(int fd, const QByteArray &bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t sent = ::send(fd, bytes.constData() + written, std::size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        written += sent;
    }
}

QByteArray rectJson(std::array<int, 4> rect) {
    return QStringLiteral(R"({"x":%1,"y":%2,"width":%3,"height":%4})")
        .arg(rect[0])
        .arg(rect[1])
        .arg(rect[2])
        .arg(rect[3])
        .toUtf8();
}
}  // namespace

FakeSwaySocket::FakeSwaySocket() : m_path(m_folder.filePath(QStringLiteral("sway-ipc.sock"))) {
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = m_path.toLocal8Bit();
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    ::listen(m_listener, 8);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        m_wake[0] = m_wake[1] = -1;
    m_thread = std::thread([this] { serve(); });
}

FakeSwaySocket::~FakeSwaySocket() {
    m_stop = true;
    (void)::write(m_wake[1], "x", 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void FakeSwaySocket::setTree(const QByteArray &tree) {
    const std::lock_guard lock(m_mutex);
    m_tree = tree;
}

void FakeSwaySocket::sendEvent(uint32_t type, const QByteArray &payload) {
    {
        const std::lock_guard lock(m_mutex);
        m_pendingEvents.emplace_back(type, payload);
    }
    (void)::write(m_wake[1], "x", 1);
}

void FakeSwaySocket::closeConnections() {
    m_refusing = true;
    m_closing = true;
    (void)::write(m_wake[1], "x", 1);
    while (m_closing)
        std::this_thread::yield();
}

void FakeSwaySocket::reopen() { m_refusing = false; }

std::vector<QByteArray> FakeSwaySocket::commands() const {
    const std::lock_guard lock(m_mutex);
    return m_commands;
}

void FakeSwaySocket::serve() {
    std::map<int, Platform::SwayIpcFraming> clients;
    while (!m_stop) {
        std::vector<pollfd> watched{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const auto &[fd, framing] : clients)
            watched.push_back({fd, POLLIN, 0});
        if (::poll(watched.data(), nfds_t(watched.size()), 1000) <= 0)
            continue;
        if (watched[0].revents) {
            char drained[64];
            (void)::read(m_wake[0], drained, sizeof drained);
            std::vector<std::pair<uint32_t, QByteArray>> events;
            std::vector<int> subscribers;
            {
                const std::lock_guard lock(m_mutex);
                events.swap(m_pendingEvents);
                subscribers = m_subscribers;
            }
            for (const auto &[type, payload] : events)
                for (const int fd : subscribers)
                    writeAll(fd, Platform::SwayIpcFraming::frame(type, payload));
            if (m_closing) {
                for (const auto &[fd, framing] : clients)
                    ::close(fd);
                clients.clear();
                const std::lock_guard lock(m_mutex);
                m_subscribers.clear();
                m_closing = false;
            }
        }
        if (watched[1].revents) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0 && m_refusing)
                ::close(client);
            else if (client >= 0)
                clients[client];
        }
        for (std::size_t at = 2; at < watched.size(); ++at) {
            if (!watched[at].revents)
                continue;
            const int fd = watched[at].fd;
            char buffer[4096];
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            Platform::SwayIpcFraming &framing = clients[fd];
            if (got <= 0 || !framing.append(QByteArray(buffer, qsizetype(got)))) {
                ::close(fd);
                clients.erase(fd);
                const std::lock_guard lock(m_mutex);
                std::erase(m_subscribers, fd);
                continue;
            }
            while (std::optional<Platform::SwayIpcMessage> request = framing.take()) {
                QByteArray answer = QByteArrayLiteral(R"([{"success":true}])");
                if (request->type == swayGetTree) {
                    const std::lock_guard lock(m_mutex);
                    answer = m_tree;
                    ++m_treesAnswered;
                } else if (request->type == swaySubscribe) {
                    // sway 1.7 refuses the whole subscription for an event it does not know.
                    static const QList<QByteArray> known{"workspace", "mode",     "window", "barconfig_update",
                                                         "binding",   "shutdown", "tick",   "bar_state_update",
                                                         "input"};
                    QByteArray names = request->payload;
                    names.replace('[', "").replace(']', "").replace('"', "");
                    bool knows = true;
                    for (const QByteArray &name : names.split(','))
                        knows = knows && known.contains(name.trimmed());
                    answer =
                        knows ? QByteArrayLiteral(R"({"success":true})") : QByteArrayLiteral(R"({"success":false})");
                    const std::lock_guard lock(m_mutex);
                    if (knows)
                        m_subscribers.push_back(fd);
                } else {
                    const std::lock_guard lock(m_mutex);
                    m_commands.push_back(request->payload);
                }
                writeAll(fd, Platform::SwayIpcFraming::frame(request->type, answer));
            }
        }
    }
    for (const auto &[fd, framing] : clients)
        ::close(fd);
}

QByteArray swayTree(const std::vector<QByteArray> &tiled, const std::vector<QByteArray> &floating) {
    auto join = [](const std::vector<QByteArray> &parts) {
        QByteArray joined;
        for (const QByteArray &part : parts)
            joined += (joined.isEmpty() ? "" : ",") + part;
        return joined;
    };
    return R"({"id":1,"type":"root","name":"root","rect":{"x":0,"y":0,"width":1280,"height":800},"nodes":[)"
           R"({"id":3,"type":"output","name":"HEADLESS-1","rect":{"x":0,"y":0,"width":1280,"height":800},"nodes":[)"
           R"({"id":4,"type":"workspace","name":"1","rect":{"x":0,"y":0,"width":1280,"height":800},"nodes":[)" +
           join(tiled) + R"(],"floating_nodes":[)" + join(floating) + "]}]}]}";
}

QByteArray swayWindow(int id, int pid, const QString &name, std::array<int, 4> rect, std::array<int, 4> windowRect,
                      bool focused, const char *shell) {
    return QStringLiteral(
               R"({"id":%1,"type":"con","pid":%2,"name":"%3","rect":%4,"window_rect":%5,)"
               R"("focused":%6,"visible":true,"border":"normal","shell":"%7","nodes":[],"floating_nodes":[]})")
        .arg(id)
        .arg(pid)
        .arg(name, QString::fromUtf8(rectJson(rect)), QString::fromUtf8(rectJson(windowRect)),
             focused ? QStringLiteral("true") : QStringLiteral("false"), QString::fromLatin1(shell))
        .toUtf8();
}

}  // namespace TestSupport
