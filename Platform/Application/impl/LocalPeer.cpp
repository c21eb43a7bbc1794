#include "Platform/Application/impl/LocalPeer.h"

#include <sys/socket.h>

namespace Platform {

std::optional<LocalSocketPeer> localSocketPeer(qintptr socketDescriptor) {
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    if (socketDescriptor < 0 ||
        getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof(credentials))
        return std::nullopt;
    return LocalSocketPeer{credentials.pid, credentials.uid};
}

std::optional<uid_t> localPeerUid(qintptr socketDescriptor) {
    const std::optional<LocalSocketPeer> peer = localSocketPeer(socketDescriptor);
    if (!peer)
        return std::nullopt;
    return peer->uid;
}

}  // namespace Platform
