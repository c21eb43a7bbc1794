#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Orthova {

// The credentials a login deep link carries.
struct LoginDeepLink {
    QString username;
    qint64 userId = 0;
    QString token;

    // "user", "userId" and "token" from the query, each percent-decoded once more after the
    // query's own decoding. Nothing when there is no query, or a value is missing, does not
    // decode, or (the user id) is not a signed 64-bit decimal number. Empty names and tokens
    // are kept.
    static std::optional<LoginDeepLink> parse(const QUrl &url);
};

}  // namespace Orthova
