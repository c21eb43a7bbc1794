#pragma once

#include "Platform/Network/URLError.h"

namespace Platform {

// Whether the failure lies with the connection rather than the request: timed out, host not
// found, cannot connect, offline, connection lost, or cancelled. Codes come from the transport's
// errors through URLError::codeFor.
bool isConnectionProblem(URLError::Code code);

inline bool isConnectionProblem(const URLError &error) { return isConnectionProblem(error.code()); }

}  // namespace Platform
