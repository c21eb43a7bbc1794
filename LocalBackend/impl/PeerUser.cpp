#include "LocalBackend/impl/PeerUser.h"

#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace LocalBackend {

namespace {

// Closes the netlink socket on every way out.
struct Descriptor {
    explicit Descriptor(int value) : value(value) {}
    ~Descriptor() {
        if (value >= 0)
            close(value);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int value;
};

// Fills the socket id's address and port from an address of the connection.
bool fill(const sockaddr_storage &address, __be16 &port, __be32 *words) {
    if (address.ss_family == AF_INET) {
        const auto &inet = reinterpret_cast<const sockaddr_in &>(address);
        port = inet.sin_port;
        std::memcpy(words, &inet.sin_addr, sizeof inet.sin_addr);
        return true;
    }
    if (address.ss_family == AF_INET6) {
        const auto &inet6 = reinterpret_cast<const sockaddr_in6 &>(address);
        port = inet6.sin6_port;
        std::memcpy(words, &inet6.sin6_addr, sizeof inet6.sin6_addr);
        return true;
    }
    return false;
}

}  // namespace

std::optional<uid_t> loopbackPeerUser(int connection) {
    sockaddr_storage local{}, peer{};
    socklen_t localLength = sizeof local, peerLength = sizeof peer;
    if (getsockname(connection, reinterpret_cast<sockaddr *>(&local), &localLength) != 0 ||
        getpeername(connection, reinterpret_cast<sockaddr *>(&peer), &peerLength) != 0 ||
        local.ss_family != peer.ss_family)
        return std::nullopt;

    // The peer's socket is the one whose source is our peer and whose destination is us.
    struct {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } query{};
    query.header.nlmsg_len = sizeof query;
    query.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    query.header.nlmsg_flags = NLM_F_REQUEST;
    query.request.sdiag_family = std::uint8_t(local.ss_family);
    query.request.sdiag_protocol = IPPROTO_TCP;
    query.request.idiag_states = ~0u;
    inet_diag_sockid &id = query.request.id;
    if (!fill(peer, id.idiag_sport, id.idiag_src) || !fill(local, id.idiag_dport, id.idiag_dst))
        return std::nullopt;
    id.idiag_if = 0;
    id.idiag_cookie[0] = id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;

    const Descriptor netlink(socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (netlink.value < 0)
        return std::nullopt;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (sendto(netlink.value, &query, sizeof query, 0, reinterpret_cast<const sockaddr *>(&kernel), sizeof kernel) !=
        ssize_t(sizeof query))
        return std::nullopt;
    alignas(nlmsghdr) char answer[8192];
    // The kernel answers within the send, so the answer is there or there is none.
    const ssize_t received = recv(netlink.value, answer, sizeof answer, MSG_DONTWAIT);
    if (received <= 0)
        return std::nullopt;
    const auto *message = reinterpret_cast<const nlmsghdr *>(answer);
    if (!NLMSG_OK(message, std::size_t(received)) || message->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
        message->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
        return std::nullopt;
    const auto *found = static_cast<const inet_diag_msg *>(NLMSG_DATA(message));
    return uid_t(found->idiag_uid);
}

}  // namespace LocalBackend
