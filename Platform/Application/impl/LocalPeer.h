#pragma once

#include <QtGlobal>

#include <optional>

#include <sys/types.h>

namespace Platform {

// The effective user id of the process at the other end of a connected local socket, as the
// kernel recorded it when the peer connected; nothing when it cannot be read.
std::optional<uid_t> localPeerUid(qintptr socketDescriptor);

}  // namespace Platform
