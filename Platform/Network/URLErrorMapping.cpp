#include "Platform/Network/URLErrorMapping.h"

namespace Platform {

bool isConnectionProblem(URLError::Code code) {
    switch (code) {
    case URLError::timedOut:
    case URLError::cannotFindHost:
    case URLError::cannotConnectToHost:
    case URLError::notConnectedToInternet:
    case URLError::networkConnectionLost:
    case URLError::cancelled:
        return true;
    default:
        return false;
    }
}

}  // namespace Platform
