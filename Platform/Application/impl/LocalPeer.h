#pragma once

#include <QtGlobal>

#include <optional>

#include <sys/types.h>

namespace Platform {

// The process and user at the other end of a connected local socket, as the kernel recorded
// them when the peer connected (for a socket pair: the process that made it).
struct LocalSocketPeer {
    pid_t pid = 0;
    uid_t uid = 0;
};
// Nothing when they cannot be read.
std::optional<LocalSocketPeer> localSocketPeer(qintptr socketDescriptor);

// The effective user id of the process at the other end; nothing when it cannot be read.
std::optional<uid_t> localPeerUid(qintptr socketDescriptor);

}  // namespace Platform
