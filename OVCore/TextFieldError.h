#pragma once

#include "Platform/Errors/StructuredError.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace OVCore {

enum class TextFieldErrorCategory {
    invalidJSContext,
    invalidInput,
    invalidRequest,
    invalidResponse,
    invalidCredentials,
    premiumNeeded,
    tooManyMistakes,
    inputTooLong,
    languageNotSupported,
    runtimeError,
    cancelled,
    connectionError,
    tooManyRequests,
    sessionLimitExceeded,
    invalidSession,
    unspecific,
};

// The error every text-field operation throws: what failed underneath (an engine rejection,
// a JSON coding failure, a value-coding failure of the runtime, a URL-loading failure) as one
// category with an optional code, trace identifier and message.
class TextFieldError final : public Platform::StructuredError<TextFieldErrorCategory> {
public:
    // A failure the caller detected itself; no trace identifier.
    explicit TextFieldError(Category category, std::exception_ptr underlyingError = {},
                            std::optional<std::int64_t> code = {}, std::optional<QString> message = {});
    // Any thrown error, converted: an engine name under "reason" (else "cause") or a code
    // under "code" in the error's user information decides the category, then the kind of
    // the error does (coding errors, URL-loading failures); `fallbackCategory` and `message`
    // serve where neither decides. The code is an integer "status", else the error's
    // platform code; the trace identifier is "traceID".
    TextFieldError(const std::exception_ptr &error, Category fallbackCategory, std::optional<QString> message);

    Category category() const override { return m_category; }
    // The received error, unchanged.
    std::exception_ptr underlyingError() const override { return m_underlyingError; }
    // The back end's status, or the underlying error's platform code.
    std::optional<std::int64_t> code() const override { return m_code; }
    std::optional<QString> message() const override { return m_message; }
    // The back end's trace identifier; neither printed nor compared.
    std::optional<QString> traceID() const override { return m_traceID; }

    // The category's text, then "\n\tCode: ", "\n\tMessage: " and "\n\t" with the underlying
    // error's text, each when present.
    QString description() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

    // Same category, code and message, and underlying errors equal as platform errors (or
    // both absent); the trace identifier takes no part.
    friend bool operator==(const TextFieldError &lhs, const TextFieldError &rhs);

private:
    Category m_category;
    std::exception_ptr m_underlyingError;
    std::optional<std::int64_t> m_code;
    std::optional<QString> m_traceID;
    std::optional<QString> m_message;
    std::string m_what;
};

}  // namespace OVCore
