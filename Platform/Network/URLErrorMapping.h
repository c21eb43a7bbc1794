#pragma once

#include "Platform/Network/URLError.h"

#include <QAbstractSocket>

namespace Platform {

// Whether the failure lies with the connection rather than the request: timed out, host not
// found, cannot connect, offline, connection lost, or cancelled. Codes come from the transport's
// errors through URLError::codeFor.
bool isConnectionProblem(URLError::Code code);

inline bool isConnectionProblem(const URLError &error) { return isConnectionProblem(error.code()); }

// The code for a failure of a socket of our own (a WebSocket, a loopback connection).
URLError::Code urlErrorCode(QAbstractSocket::SocketError error);

}  // namespace Platform
