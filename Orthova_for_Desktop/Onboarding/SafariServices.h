#pragma once

#include "Platform/Errors/PlatformError.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace Orthova {

// The boundary to the browser's extension services: no exception of theirs crosses it.

// Runs block; an exception it throws comes back as errorFromException's error.
std::optional<Platform::PlatformError> tryBlock(const std::function<void()> &block);
// Domain "TNSafariServicesExceptionDomain", code 1, "name" the exception's type name and
// "reason" (and the localized description) its what().
Platform::PlatformError errorFromException(const std::exception &exception);
// Opens the settings of the extension; the handler, when given, hears of a failure once.
// There are no Safari services on this desktop: the handler is told "SFErrorDomain" 1.
void showSafariExtensionPreferences(
    const QString &identifier, const std::function<void(std::optional<Platform::PlatformError>)> &completionHandler);

}  // namespace Orthova
