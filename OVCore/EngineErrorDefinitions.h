#pragma once

// The definitions of EngineError, for the one source of each core that instantiates it.

#include "JavascriptRuntime/JSValueCodingError.h"
#include "OVCore/EngineError.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Errors/RejectionFields.h"
#include "Platform/Errors/StructuredErrorText.h"
#include "Platform/Json/DecodingError.h"
#include "TNNetworking/JSONEncodingError.h"

#include <array>
#include <utility>

namespace OVCore {

namespace engine_error {

template <typename Category, std::size_t count>
std::optional<Category> lookUp(const std::array<std::pair<const char *, Category>, count> &table, const QString &text) {
    for (const auto &[candidate, category] : table) {
        if (text == QLatin1StringView(candidate))
            return category;
    }
    return std::nullopt;
}

// The error names every core gives (under "reason" or "cause"), after the core's own; any
// other name is unspecific.
template <typename Vocabulary>
typename Vocabulary::Category categoryOfName(const QString &name) {
    using Category = typename Vocabulary::Category;
    static constexpr std::array<std::pair<const char *, Category>, 6> names{{
        {"AbortError", Category::cancelled},
        {"ConnectionError", Category::connectionError},
        {"TimeoutError", Category::connectionError},
        {"TextTooLong", Category::inputTooLong},
        {"TooManyRequests", Category::tooManyRequests},
        {"InvalidCredentials", Category::invalidCredentials},
    }};
    if (const std::optional<Category> own = Vocabulary::categoryOfOwnName(name))
        return *own;
    return lookUp(names, name).value_or(Category::unspecific);
}

// The back end's error codes (under "code"); any other code is unspecific.
template <typename Category>
Category categoryOfCode(const QString &code) {
    static constexpr std::array<std::pair<const char *, Category>, 10> codes{{
        {"UTILS_DETECT_LANGUAGE_ERROR", Category::runtimeError},
        {"UTILS_SENTENCE_SPLITTER_ERROR", Category::runtimeError},
        {"UTILS_GRAMMAR_CHECKER_ERROR", Category::runtimeError},
        {"REACHED_MAX_ACTIVE_SESSIONS", Category::sessionLimitExceeded},
        {"SESSION_CONCURRENCY_EXCEEDED", Category::sessionLimitExceeded},
        {"SESSION_UNVERIFIED", Category::invalidSession},
        {"SESSION_FAILED", Category::invalidSession},
        {"SESSION_FETCHED_FAILED", Category::invalidSession},
        {"CHECK_MAX_ACTIVE_SESSIONS_FAILED", Category::invalidSession},
        {"CONCURRENT_SESSIONS_HANDLING_FAILED", Category::invalidSession},
    }};
    return lookUp(codes, code).value_or(Category::unspecific);
}

template <typename Vocabulary>
QString categoryText(typename Vocabulary::Category category, const std::exception_ptr &underlying) {
    using Category = typename Vocabulary::Category;
    using Platform::thrownAs;
    switch (category) {
    case Category::invalidJSContext:
        return QStringLiteral("JavaScript Runtime Context is not initialized or is invalid");
    case Category::invalidInput:
        return thrownAs<TNNetworking::JSONEncodingError>(underlying) ? QStringLiteral("Input could not be encoded")
                                                                     : QStringLiteral("Input is invalid");
    case Category::invalidRequest:
        return thrownAs<TNNetworking::JSONEncodingError>(underlying) ? QStringLiteral("Request could not be encoded")
                                                                     : QStringLiteral("Request is invalid");
    case Category::invalidResponse:
        return thrownAs<Platform::DecodingError>(underlying) ? QStringLiteral("Received response could not be decoded")
                                                             : QStringLiteral("Received response is invalid");
    case Category::invalidCredentials:
        return QStringLiteral("Invalid credentials");
    case Category::inputTooLong:
        return QStringLiteral("Input text too long");
    case Category::languageNotSupported:
        return QStringLiteral("Language is not supported");
    case Category::runtimeError:
        return QStringLiteral("JavaScript Runtime error");
    case Category::cancelled:
        return QStringLiteral("Request was cancelled");
    case Category::connectionError:
        return QStringLiteral("Connection error");
    case Category::tooManyRequests:
        return QStringLiteral("Too many requests. Rate limit triggered.");
    case Category::sessionLimitExceeded:
        return QStringLiteral("Too many active sessions");
    case Category::invalidSession:
        return QStringLiteral("Invalid or unverified session");
    case Category::unspecific:
        return QStringLiteral("Unspecific error");
    default:
        return Vocabulary::ownCategoryText(category);
    }
}

}  // namespace engine_error

template <typename Vocabulary>
EngineError<Vocabulary>::EngineError(Category category, std::exception_ptr underlyingError,
                                     std::optional<std::int64_t> code, std::optional<QString> message)
    : m_category(category),
      m_underlyingError(std::move(underlyingError)),
      m_code(code),
      m_message(std::move(message)),
      m_what(description().toStdString()) {}

template <typename Vocabulary>
EngineError<Vocabulary>::EngineError(const std::exception_ptr &error, Category fallbackCategory,
                                     std::optional<QString> message)
    : m_category(fallbackCategory), m_underlyingError(error), m_message(std::move(message)) {
    using namespace Platform;
    const PlatformError bridged = bridgedPlatformError(error);
    RejectionFields fields = RejectionFields::of(bridged);
    if (fields.name) {
        m_category = engine_error::categoryOfName<Vocabulary>(*fields.name);
        m_message = std::move(fields.name);
    } else if (fields.code) {
        m_category = engine_error::categoryOfCode<Category>(*fields.code);
        if (fields.message)
            m_message = std::move(fields.message);
    }
    m_code = fields.status.value_or(bridged.code());
    m_traceID = std::move(fields.traceID);

    if (thrownAs<TNNetworking::JSONEncodingError>(error)) {
        m_category = Category::invalidRequest;
    } else if (thrownAs<DecodingError>(error)) {
        m_category = Category::invalidResponse;
    } else if (const auto *coding = thrownAs<JavascriptRuntime::JSValueCodingError>(error)) {
        m_category = coding->category() == JavascriptRuntime::JSValueCodingErrorCategory::JSONToJSValue
                         ? Category::invalidInput
                         : Category::invalidResponse;
        m_message = QStringLiteral("JSValueCodingError: ") + coding->description();
        m_code.reset();
    } else if (isConnectionFailure(error, bridged)) {
        m_category = Category::connectionError;
    }
    m_what = description().toStdString();
}

template <typename Vocabulary>
QString EngineError<Vocabulary>::description() const {
    return Platform::structuredErrorText(*this, engine_error::categoryText<Vocabulary>(m_category, m_underlyingError));
}

template <typename Vocabulary>
bool EngineError<Vocabulary>::operator==(const EngineError &other) const {
    return Platform::sameStructuredError(*this, other);
}

}  // namespace OVCore
