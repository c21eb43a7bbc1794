#pragma once

#include "Platform/Errors/StructuredError.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace ParaphraserCore {

enum class ParaphraserCoreErrorCategory {
    invalidJSContext,
    invalidInput,
    invalidRequest,
    invalidResponse,
    invalidCredentials,
    premiumRequired,
    inputTooLong,
    languageNotSupported,
    modeNotSupportedForLanguage,
    runtimeError,
    cancelled,
    connectionError,
    tooManyRequests,
    sessionLimitExceeded,
    invalidSession,
    unspecific,
};

// The error of every paraphrase request: what failed underneath (a rejection of the
// paraphrasing script, a JSON coding failure, a value-coding failure of the runtime, a
// URL-loading failure) as one category with an optional code, trace identifier and message.
class ParaphraserCoreError final : public Platform::StructuredError<ParaphraserCoreErrorCategory> {
public:
    // A failure the caller detected itself.
    explicit ParaphraserCoreError(Category category, std::optional<QString> message = {},
                                  std::exception_ptr underlyingError = {}, std::optional<std::int64_t> code = {},
                                  std::optional<QString> traceID = {});
    // Any thrown error, converted: a name under "reason" (else "cause") or a code under "code"
    // in the error's user information decides the category, then the kind of the error does
    // (coding errors, URL-loading failures); `defaultCategory` and `defaultMessage` serve where
    // neither decides. The code is an integer "status", else the error's platform code.
    ParaphraserCoreError(const std::exception_ptr &error, Category defaultCategory,
                         std::optional<QString> defaultMessage);

    Category category() const override { return m_category; }
    std::exception_ptr underlyingError() const override { return m_underlyingError; }
    std::optional<std::int64_t> code() const override { return m_code; }
    std::optional<QString> message() const override { return m_message; }
    // Neither printed nor compared.
    std::optional<QString> traceID() const override { return m_traceID; }

    // The category's text, then "\n\tCode: ", "\n\tMessage: " and "\n\t" with the underlying
    // error's text, each when present.
    QString description() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

    // Same category, code and message, and underlying errors equal as platform errors (or
    // both absent); the trace identifier takes no part.
    friend bool operator==(const ParaphraserCoreError &lhs, const ParaphraserCoreError &rhs);

private:
    Category m_category;
    std::exception_ptr m_underlyingError;
    std::optional<std::int64_t> m_code;
    std::optional<QString> m_traceID;
    std::optional<QString> m_message;
    std::string m_what;
};

}  // namespace ParaphraserCore
