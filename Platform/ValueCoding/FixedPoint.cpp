#include "Platform/ValueCoding/FixedPoint.h"

#include <charconv>
#include <string>

namespace Platform {

QString fixedPoint(double value, int precision) {
    std::string buffer(32 + std::size_t(precision), '\0');
    while (true) {
        const auto result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
        if (result.ec == std::errc())
            return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace Platform
