#pragma once

#include "Platform/Network/HTTPHeaderFields.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <utility>

namespace Platform {

// One HTTP request as the URL-loading layer sends it.
struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(QUrl url) : url(std::move(url)) {}

    // Empty when the request has no URL.
    QUrl url;
    QString httpMethod = QStringLiteral("GET");
    HTTPHeaderFields allHTTPHeaderFields;
    // Absent when the request carries no body.
    std::optional<QByteArray> httpBody;
    std::chrono::milliseconds timeoutInterval{std::chrono::seconds(60)};

    // The field's value; names compare without regard to letter case.
    std::optional<QString> value(const QString &field) const;
    // Sets the field, replacing a field of the same name in any letter case.
    void setValue(const QString &value, const QString &field);
    // Appends to the field, separated by ", " from an existing value.
    void addValue(const QString &value, const QString &field);
};

}  // namespace Platform
