#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace TNNetworking {

enum class HTTPMethod {
    get,
    post,
    put,
    patch,
    delete_,
    head,
    options
};

inline constexpr std::array<HTTPMethod, 7> allHTTPMethods{HTTPMethod::get,    HTTPMethod::post,    HTTPMethod::put,
                                                          HTTPMethod::patch,  HTTPMethod::delete_, HTTPMethod::head,
                                                          HTTPMethod::options};

// The method text of a request: "GET", "POST", ...
QString rawValue(HTTPMethod method);
// Only an exact, case-sensitive match of a method text gives a method.
std::optional<HTTPMethod> httpMethodFromRawValue(QStringView rawValue);

}  // namespace TNNetworking
