#include "TNNetworking/HTTPMethod.h"

namespace TNNetworking {

namespace {
// Indexed by the cases' order.
constexpr std::array<const char *, 7> rawValues{"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"};
}  // namespace

QString rawValue(HTTPMethod method) { return QString::fromLatin1(rawValues[std::size_t(method)]); }

std::optional<HTTPMethod> httpMethodFromRawValue(QStringView text) {
    for (HTTPMethod method : allHTTPMethods) {
        if (text == QLatin1StringView(rawValues[std::size_t(method)]))
            return method;
    }
    return std::nullopt;
}

}  // namespace TNNetworking
