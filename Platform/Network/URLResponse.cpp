#include "Platform/Network/URLResponse.h"

#include <QHash>

namespace Platform {

URLResponse::URLResponse(QUrl url, QString mimeType, std::int64_t expectedContentLength)
    : m_url(std::move(url)), m_mimeType(std::move(mimeType)), m_expectedContentLength(expectedContentLength) {}

QString URLResponse::debugDescription() const {
    return QStringLiteral("<URLResponse> { URL: %1 } { MIME type: %2, length: %3 }")
        .arg(m_url.toString(), m_mimeType.isEmpty() ? QStringLiteral("unknown") : m_mimeType)
        .arg(m_expectedContentLength);
}

namespace {
QString mimeTypeOf(const HTTPHeaderFields &fields) {
    return headerValue(fields, QStringLiteral("Content-Type")).value_or(QString()).section(u';', 0, 0).trimmed();
}

std::int64_t contentLengthOf(const HTTPHeaderFields &fields) {
    bool ok = false;
    const qint64 length = headerValue(fields, QStringLiteral("Content-Length")).value_or(QString()).toLongLong(&ok);
    return ok ? length : -1;
}
}  // namespace

HTTPURLResponse::HTTPURLResponse(QUrl url, int statusCode, HTTPHeaderFields headerFields)
    : URLResponse(std::move(url), mimeTypeOf(headerFields), contentLengthOf(headerFields)),
      m_statusCode(statusCode),
      m_headerFields(std::move(headerFields)) {}

std::optional<QString> HTTPURLResponse::value(const QString &field) const { return headerValue(m_headerFields, field); }

QString HTTPURLResponse::debugDescription() const {
    QString headers;
    for (const auto &[name, value] : m_headerFields)
        headers += QStringLiteral("\n    \"%1\" = \"%2\";").arg(name, value);
    return QStringLiteral("<HTTPURLResponse> { URL: %1 } { Status Code: %2, Headers {%3\n} }")
        .arg(url().toString())
        .arg(m_statusCode)
        .arg(headers);
}

QString HTTPURLResponse::localizedString(int statusCode) {
    static const QHash<int, QString> phrases = {
        {100, QStringLiteral("Continue")},
        {101, QStringLiteral("Switching Protocols")},
        {200, QStringLiteral("OK")},
        {201, QStringLiteral("Created")},
        {202, QStringLiteral("Accepted")},
        {203, QStringLiteral("Non-Authoritative Information")},
        {204, QStringLiteral("No Content")},
        {205, QStringLiteral("Reset Content")},
        {206, QStringLiteral("Partial Content")},
        {300, QStringLiteral("Multiple Choices")},
        {301, QStringLiteral("Moved Permanently")},
        {302, QStringLiteral("Found")},
        {303, QStringLiteral("See Other")},
        {304, QStringLiteral("Not Modified")},
        {307, QStringLiteral("Temporary Redirect")},
        {308, QStringLiteral("Permanent Redirect")},
        {400, QStringLiteral("Bad Request")},
        {401, QStringLiteral("Unauthorized")},
        {402, QStringLiteral("Payment Required")},
        {403, QStringLiteral("Forbidden")},
        {404, QStringLiteral("Not Found")},
        {405, QStringLiteral("Method Not Allowed")},
        {406, QStringLiteral("Not Acceptable")},
        {407, QStringLiteral("Proxy Authentication Required")},
        {408, QStringLiteral("Request Timeout")},
        {409, QStringLiteral("Conflict")},
        {410, QStringLiteral("Gone")},
        {411, QStringLiteral("Length Required")},
        {412, QStringLiteral("Precondition Failed")},
        {413, QStringLiteral("Content Too Large")},
        {414, QStringLiteral("URI Too Long")},
        {415, QStringLiteral("Unsupported Media Type")},
        {416, QStringLiteral("Range Not Satisfiable")},
        {417, QStringLiteral("Expectation Failed")},
        {422, QStringLiteral("Unprocessable Content")},
        {426, QStringLiteral("Upgrade Required")},
        {428, QStringLiteral("Precondition Required")},
        {429, QStringLiteral("Too Many Requests")},
        {431, QStringLiteral("Request Header Fields Too Large")},
        {500, QStringLiteral("Internal Server Error")},
        {501, QStringLiteral("Not Implemented")},
        {502, QStringLiteral("Bad Gateway")},
        {503, QStringLiteral("Service Unavailable")},
        {504, QStringLiteral("Gateway Timeout")},
        {505, QStringLiteral("HTTP Version Not Supported")},
    };
    return phrases.value(statusCode, QStringLiteral("Unknown"));
}

}  // namespace Platform
