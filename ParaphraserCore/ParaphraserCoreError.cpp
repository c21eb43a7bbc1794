#include "ParaphraserCore/ParaphraserCoreError.h"

#include "JavascriptRuntime/JSValueCodingError.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Errors/RejectionFields.h"
#include "Platform/Errors/StructuredErrorText.h"
#include "Platform/Json/DecodingError.h"
#include "TNNetworking/JSONEncodingError.h"

#include <array>
#include <utility>

using namespace Platform;

namespace ParaphraserCore {

[[maybe_unused]] const bool paraphraserCoreErrorBridged = registerPlatformErrorBridge<ParaphraserCoreError>(
    "ParaphraserCore.ParaphraserCoreError",
    [](const ParaphraserCoreError &error) { return std::int64_t(error.category()); });

namespace {
using Category = ParaphraserCoreErrorCategory;

// The script's error names (under "reason" or "cause"); any other name is unspecific.
constexpr std::array<std::pair<const char *, Category>, 7> paraphraserNames{{
    {"AbortError", Category::cancelled},
    {"ConnectionError", Category::connectionError},
    {"TimeoutError", Category::connectionError},
    {"TextTooLong", Category::inputTooLong},
    {"TooManyRequests", Category::tooManyRequests},
    {"InvalidCredentials", Category::invalidCredentials},
    {"AccessDenied", Category::premiumRequired},
}};

// The back end's error codes (under "code"); any other code is unspecific.
constexpr std::array<std::pair<const char *, Category>, 10> paraphraserCodes{{
    {"REACHED_MAX_ACTIVE_SESSIONS", Category::sessionLimitExceeded},
    {"SESSION_CONCURRENCY_EXCEEDED", Category::sessionLimitExceeded},
    {"SESSION_UNVERIFIED", Category::invalidSession},
    {"SESSION_FAILED", Category::invalidSession},
    {"SESSION_FETCHED_FAILED", Category::invalidSession},
    {"CHECK_MAX_ACTIVE_SESSIONS_FAILED", Category::invalidSession},
    {"CONCURRENT_SESSIONS_HANDLING_FAILED", Category::invalidSession},
    {"UTILS_DETECT_LANGUAGE_ERROR", Category::runtimeError},
    {"UTILS_SENTENCE_SPLITTER_ERROR", Category::runtimeError},
    {"UTILS_GRAMMAR_CHECKER_ERROR", Category::runtimeError},
}};

template <std::size_t count>
Category paraphraserCategory(const std::array<std::pair<const char *, Category>, count> &table, const QString &text) {
    for (const auto &[candidate, category] : table)
        if (text == QLatin1StringView(candidate))
            return category;
    return Category::unspecific;
}

QString paraphraserCategoryText(Category category, const std::exception_ptr &underlying) {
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
        return thrownAs<DecodingError>(underlying) ? QStringLiteral("Received response could not be decoded")
                                                   : QStringLiteral("Received response is invalid");
    case Category::invalidCredentials:
        return QStringLiteral("Invalid credentials");
    case Category::premiumRequired:
        return QStringLiteral("Premium account required");
    case Category::inputTooLong:
        return QStringLiteral("Input text too long");
    case Category::languageNotSupported:
        return QStringLiteral("Language is not supported");
    case Category::modeNotSupportedForLanguage:
        return QStringLiteral("Mode is not supported for the selected language");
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
        break;
    }
    return QStringLiteral("Unspecific error");
}
}  // namespace

ParaphraserCoreError::ParaphraserCoreError(Category category, std::optional<QString> message,
                                           std::exception_ptr underlyingError, std::optional<std::int64_t> code,
                                           std::optional<QString> traceID)
    : m_category(category),
      m_underlyingError(std::move(underlyingError)),
      m_code(code),
      m_traceID(std::move(traceID)),
      m_message(std::move(message)),
      m_what(description().toStdString()) {}

ParaphraserCoreError::ParaphraserCoreError(const std::exception_ptr &error, Category defaultCategory,
                                           std::optional<QString> defaultMessage)
    : m_category(defaultCategory), m_underlyingError(error), m_message(std::move(defaultMessage)) {
    const PlatformError bridged = bridgedPlatformError(error);
    RejectionFields fields = RejectionFields::of(bridged);
    if (fields.name) {
        m_category = paraphraserCategory(paraphraserNames, *fields.name);
        m_message = std::move(fields.name);
    } else if (fields.code) {
        m_category = paraphraserCategory(paraphraserCodes, *fields.code);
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

QString ParaphraserCoreError::description() const {
    return structuredErrorText(*this, paraphraserCategoryText(m_category, m_underlyingError));
}

bool operator==(const ParaphraserCoreError &lhs, const ParaphraserCoreError &rhs) {
    return sameStructuredError(lhs, rhs);
}

}  // namespace ParaphraserCore
