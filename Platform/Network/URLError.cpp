#include "Platform/Network/URLError.h"

namespace Platform {

URLError::URLError(Code code, QUrl failingURL, QString detail)
    : m_code(code),
      m_failingURL(std::move(failingURL)),
      m_detail(std::move(detail)),
      m_what(description().toStdString()) {}

URLError::Code URLError::codeFor(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::OperationCanceledError:
        return cancelled;
    case QNetworkReply::TimeoutError:
        return timedOut;
    case QNetworkReply::HostNotFoundError:
        return cannotFindHost;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
        return cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return networkConnectionLost;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return notConnectedToInternet;
    case QNetworkReply::ProxyTimeoutError:
        return timedOut;
    case QNetworkReply::SslHandshakeFailedError:
        return secureConnectionFailed;
    case QNetworkReply::TooManyRedirectsError:
        return httpTooManyRedirects;
    case QNetworkReply::InsecureRedirectError:
        return secureConnectionFailed;
    case QNetworkReply::ProxyAuthenticationRequiredError:
    case QNetworkReply::AuthenticationRequiredError:
        return userAuthenticationRequired;
    case QNetworkReply::ContentNotFoundError:
        return fileDoesNotExist;
    case QNetworkReply::ContentAccessDenied:
        return noPermissionsToReadFile;
    case QNetworkReply::ProtocolUnknownError:
        return unsupportedURL;
    case QNetworkReply::ProtocolInvalidOperationError:
        return badURL;
    case QNetworkReply::ProtocolFailure:
        return cannotParseResponse;
    default:
        return unknown;
    }
}

QString URLError::localizedDescription() const {
    switch (m_code) {
    case cancelled:
        return QStringLiteral("cancelled");
    case badURL:
        return QStringLiteral("unsupported URL");
    case timedOut:
        return QStringLiteral("The request timed out.");
    case unsupportedURL:
        return QStringLiteral("unsupported URL");
    case cannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case cannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case networkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case httpTooManyRedirects:
        return QStringLiteral("too many HTTP redirects");
    case resourceUnavailable:
        return QStringLiteral("The requested resource is unavailable.");
    case notConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case badServerResponse:
        return QStringLiteral("The server returned a bad response.");
    case userAuthenticationRequired:
        return QStringLiteral("The server requires authentication.");
    case cannotDecodeContentData:
        return QStringLiteral("The content could not be decoded.");
    case cannotParseResponse:
        return QStringLiteral("cannot parse response");
    case fileDoesNotExist:
        return QStringLiteral("The requested file does not exist.");
    case noPermissionsToReadFile:
        return QStringLiteral("The file cannot be read: permission denied.");
    case dataLengthExceedsMaximum:
        return QStringLiteral("The resource exceeds the maximum size.");
    case cannotWriteToFile:
        return QStringLiteral("The downloaded data cannot be written to the file.");
    case secureConnectionFailed:
        return QStringLiteral("A secure connection to the server could not be made.");
    case serverCertificateUntrusted:
        return QStringLiteral("The server's certificate is not trusted.");
    case clientCertificateRejected:
        return QStringLiteral("The server rejected the client certificate.");
    case unknown:
        break;
    }
    return QStringLiteral("unknown error");
}

QString URLError::description() const {
    QString text = QStringLiteral("URLError %1 \"%2\"").arg(int(m_code)).arg(localizedDescription());
    if (!m_failingURL.isEmpty())
        text += QStringLiteral(" URL: ") + m_failingURL.toString();
    if (!m_detail.isEmpty())
        text += QStringLiteral(" (") + m_detail + u')';
    return text;
}

const char *URLError::what() const noexcept { return m_what.c_str(); }

}  // namespace Platform
