#pragma once

#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <exception>
#include <string>

namespace Platform {

// A failure of the URL-loading layer: no response was received.
class URLError : public std::exception {
public:
    enum Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        httpTooManyRedirects = -1007,
        resourceUnavailable = -1008,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        userAuthenticationRequired = -1013,
        cannotDecodeContentData = -1016,
        cannotParseResponse = -1017,
        fileDoesNotExist = -1100,
        noPermissionsToReadFile = -1102,
        dataLengthExceedsMaximum = -1103,
        cannotWriteToFile = -3003,
        secureConnectionFailed = -1200,
        serverCertificateUntrusted = -1202,
        clientCertificateRejected = -1205,
    };

    // `detail` is the transport's own explanation, kept for logs.
    URLError(Code code, QUrl failingURL = {}, QString detail = {});

    // The code for a failed reply's error.
    static Code codeFor(QNetworkReply::NetworkError error);

    Code code() const { return m_code; }
    const QUrl &failingURL() const { return m_failingURL; }
    const QString &detail() const { return m_detail; }
    // "The request timed out." and the like.
    QString localizedDescription() const;
    // Code, text, failing URL and detail in one line.
    QString description() const;
    const char *what() const noexcept override;

private:
    Code m_code;
    QUrl m_failingURL;
    QString m_detail;
    std::string m_what;
};

}  // namespace Platform
