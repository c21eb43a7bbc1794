#pragma once

#include <QString>

#include <optional>
#include <type_traits>

namespace OVCore::detail {

// The indentation of a dump line at `level`: four spaces a level.
inline QString indentation(int level) { return QString(qsizetype(4) * level, QLatin1Char(' ')); }

inline QString dumped(bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); }

// The value's text, or "nil" when absent.
template <typename T>
QString dumpedOrNil(const std::optional<T> &value) {
    if (!value)
        return QStringLiteral("nil");
    if constexpr (std::is_same_v<T, bool>)
        return dumped(*value);
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(*value);
    else
        return *value;
}

}  // namespace OVCore::detail
