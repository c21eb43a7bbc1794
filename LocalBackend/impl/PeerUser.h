#pragma once

#include <sys/types.h>

#include <optional>

namespace LocalBackend {

// The user whose process holds the other end of a TCP connection on this machine (the server's
// accepted loopback socket): the kernel's socket table keeps each socket's owner. Nothing when
// the table does not hold it (the peer is not on this machine, or left already).
std::optional<uid_t> loopbackPeerUser(int connection);

}  // namespace LocalBackend
