#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

namespace OVCore {

// The length of one "\uXXXX" escape.
inline constexpr qsizetype unicodeEscapeLength = 6;

// Removes from JSON text every "\uXXXX" escape of a UTF-16 surrogate that is not part of a
// high-low pair, in one pass; paired escapes, escaped backslashes ("\\uD800" is text) and
// everything else stay. `removed` receives the number of escapes dropped.
QByteArray removingUnpairedSurrogateEscapes(const QByteArray &json, std::size_t *removed = nullptr);
QString removingUnpairedSurrogateEscapes(const QString &json, std::size_t *removed = nullptr);

}  // namespace OVCore
