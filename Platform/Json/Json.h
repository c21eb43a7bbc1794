#pragma once

// The JSON library, for code that builds or walks documents. Headers that only name
// nlohmann::json include <nlohmann/json_fwd.hpp> instead.
#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {

// The one JSON document in bytes; nothing when they are not one, with the parser's reason
// (line, column and what it expected) in `reason`.
std::optional<nlohmann::json> parseJson(const QByteArray &bytes, QString *reason = nullptr);

}  // namespace Platform
