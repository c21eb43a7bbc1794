#pragma once

#include <QString>

#include <map>
#include <optional>

namespace Platform {

// Header fields by name, ascending by name.
using HTTPHeaderFields = std::map<QString, QString>;

// The value of a field whose name matches without regard to letter case.
std::optional<QString> headerValue(const HTTPHeaderFields &fields, const QString &name);

// "content-type" -> "Content-Type": each letter that starts the name or follows a "-" in
// upper case, every other letter in lower case.
QString canonicalHeaderName(const QString &name);

}  // namespace Platform
