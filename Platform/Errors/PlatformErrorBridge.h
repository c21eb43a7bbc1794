#pragma once

#include "Platform/Errors/PlatformError.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace Platform {

// The domain of a bridged URLError. A PlatformError in this domain is a URL-loading failure
// too, wherever it was made.
inline constexpr const char *urlErrorDomain = "Platform.URLError";

// Any thrown error as a PlatformError, the form in which errors of every module are read and
// compared alike. A PlatformError stays itself. Each of our error types has a fixed domain
// ("<Module>.<Type>"), a numeric code from its row and its text under
// PlatformError::localizedDescriptionKey: URLError keeps its own (negative) code,
// DecodingError gives its kind's position, CancellationError 1. Rows of higher modules are
// registered by them. Anything else (a null pointer too) is domain "Platform.UnknownError",
// code 0, with its text.
PlatformError bridgedPlatformError(const std::exception_ptr &error);
// The same for an error caught by reference.
PlatformError bridgedPlatformError(const std::exception &error);

// The PlatformError form of an error of one type, nothing for errors of other types.
using PlatformErrorBridgeRow = std::function<std::optional<PlatformError>(const std::exception &error)>;
void registerPlatformErrorBridgeRow(PlatformErrorBridgeRow row);

// The form a row gives: the domain, the code and the error's text.
PlatformError bridgedPlatformError(QString domain, std::int64_t code, const std::exception &error);

// Registers the row of Error: its domain and how its code is made. Each module registers its
// types once, from each type's own source file, so that the row is linked wherever the type
// is:  const bool bridged = registerPlatformErrorBridge<T>("Module.T", [](const T &) { ... });
template <typename Error>
bool registerPlatformErrorBridge(const char *domain, std::int64_t (*code)(const Error &error)) {
    registerPlatformErrorBridgeRow([domain, code](const std::exception &error) -> std::optional<PlatformError> {
        if (const auto *typed = dynamic_cast<const Error *>(&error))
            return bridgedPlatformError(QString::fromLatin1(domain), code(*typed), error);
        return std::nullopt;
    });
    return true;
}

}  // namespace Platform
