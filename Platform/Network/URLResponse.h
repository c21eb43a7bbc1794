#pragma once

#include "Platform/Network/HTTPHeaderFields.h"

#include <QString>
#include <QUrl>

#include <cstdint>

namespace Platform {

// The metadata of a loaded resource, whatever its scheme.
class URLResponse {
public:
    URLResponse(QUrl url, QString mimeType, std::int64_t expectedContentLength);
    virtual ~URLResponse() = default;

    const QUrl &url() const { return m_url; }
    // Empty when unknown.
    const QString &mimeType() const { return m_mimeType; }
    // -1 when unknown.
    std::int64_t expectedContentLength() const { return m_expectedContentLength; }

    virtual QString debugDescription() const;

private:
    QUrl m_url;
    QString m_mimeType;
    std::int64_t m_expectedContentLength;
};

// The response to an HTTP request: status and header fields. Names are in canonical case
// ("Set-Cookie") whatever the protocol version; repeated fields are joined with ", ".
class HTTPURLResponse final : public URLResponse {
public:
    HTTPURLResponse(QUrl url, int statusCode, HTTPHeaderFields headerFields);

    int statusCode() const { return m_statusCode; }
    const HTTPHeaderFields &allHeaderFields() const { return m_headerFields; }
    // Names compare without regard to letter case.
    std::optional<QString> value(const QString &field) const;

    QString debugDescription() const override;

    // The reason phrase of a status ("Not Found"); "Unknown" for a code without one.
    static QString localizedString(int statusCode);

private:
    int m_statusCode;
    HTTPHeaderFields m_headerFields;
};

}  // namespace Platform
