#pragma once

// The JSON library, for code that builds or walks documents. Headers that only name
// nlohmann::json include <nlohmann/json_fwd.hpp> instead.
#include <nlohmann/json.hpp>

#include "Platform/Errors/Result.h"

#include <QByteArray>

namespace Platform {

// The one JSON document in bytes, or the parser's reason they are not one (line, column and
// what it expected).
Result<nlohmann::json> parseJson(const QByteArray &bytes);

}  // namespace Platform
