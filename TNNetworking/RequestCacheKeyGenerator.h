#pragma once

#include "Platform/Network/URLRequest.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace TNNetworking {

// The key under which the response cache keeps a request's answer: the SHA-256 of the
// method, the URL, the headers that select a representation and the body in canonical
// JSON, so member order and whitespace do not change it.
class RequestCacheKeyGenerator {
public:
    // Header names that take part in the key; exact letter case.
    static const std::set<QString> cacheKeyHeaderNames;

    // 64 lower-case hexadecimal digits.
    static QString key(const Platform::URLRequest &request);
    // Members sorted by name in code-point order, no whitespace; nothing for a value that
    // is not a JSON kind.
    static std::optional<std::string> canonicalJSONString(const nlohmann::json &value);
    // The string with backslash, quote, line feed, carriage return and tab escaped where
    // each stands as a character of its own (a CR LF pair is one character and stays).
    static std::string escapedJSONString(std::string_view text);
    static QString hexString(const QByteArray &bytes);
};

}  // namespace TNNetworking
