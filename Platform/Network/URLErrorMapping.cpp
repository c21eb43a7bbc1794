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

URLError::Code urlErrorCode(QAbstractSocket::SocketError error) {
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return URLError::cannotConnectToHost;
    case QAbstractSocket::RemoteHostClosedError:
        return URLError::networkConnectionLost;
    case QAbstractSocket::HostNotFoundError:
        return URLError::cannotFindHost;
    case QAbstractSocket::SocketTimeoutError:
        return URLError::timedOut;
    case QAbstractSocket::NetworkError:
        return URLError::notConnectedToInternet;
    case QAbstractSocket::SslHandshakeFailedError:
        return URLError::secureConnectionFailed;
    case QAbstractSocket::UnsupportedSocketOperationError:
        return URLError::unsupportedURL;
    default:
        return URLError::unknown;
    }
}

}  // namespace Platform
