#pragma once

#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Errors/StructuredError.h"

#include <QString>

namespace Platform {

// The text of a structured error: categoryText, then "\n\tCode: ", "\n\tMessage: " and "\n\t"
// with the underlying error's text, each when present.
template <typename Category>
QString structuredErrorText(const StructuredError<Category> &error, const QString &categoryText) {
    QString text = categoryText;
    if (const std::optional<std::int64_t> code = error.code())
        text += QStringLiteral("\n\tCode: ") + QString::number(*code);
    if (const std::optional<QString> message = error.message())
        text += QStringLiteral("\n\tMessage: ") + *message;
    if (const std::exception_ptr underlying = error.underlyingError())
        text += QStringLiteral("\n\t") + describeError(underlying);
    return text;
}

// Same category, code and message, and underlying errors equal as platform errors (or both
// absent); the trace identifier takes no part.
template <typename Category>
bool sameStructuredError(const StructuredError<Category> &lhs, const StructuredError<Category> &rhs) {
    const std::exception_ptr left = lhs.underlyingError();
    const std::exception_ptr right = rhs.underlyingError();
    if (lhs.category() != rhs.category() || bool(left) != bool(right) || lhs.code() != rhs.code() ||
        lhs.message() != rhs.message())
        return false;
    return !left || bridgedPlatformError(left) == bridgedPlatformError(right);
}

}  // namespace Platform
