#include "OVCore/TextFieldError.h"

#include "JavascriptRuntime/JSValueCodingError.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"
#include "TNNetworking/JSONEncodingError.h"

#include <array>
#include <limits>
#include <utility>

using namespace Platform;

namespace OVCore {

[[maybe_unused]] const bool textFieldErrorBridged = registerPlatformErrorBridge<TextFieldError>(
    "OVCore.TextFieldError", [](const TextFieldError &error) { return std::int64_t(error.category()); });

namespace {
using Category = TextFieldErrorCategory;

// The engine's error names (under "reason" or "cause"); any other name is unspecific.
constexpr std::array<std::pair<const char *, Category>, 9> names{{
    {"AbortError", Category::cancelled},
    {"ConnectionError", Category::connectionError},
    {"TimeoutError", Category::connectionError},
    {"TooManyErrors", Category::tooManyMistakes},
    {"TextTooLong", Category::inputTooLong},
    {"TooManyRequests", Category::tooManyRequests},
    {"InvalidCredentials", Category::invalidCredentials},
    {"AccessDenied", Category::invalidCredentials},
    {"NoopLanguage", Category::languageNotSupported},
}};

// The engine's error codes (under "code"); any other code is unspecific.
constexpr std::array<std::pair<const char *, Category>, 10> codes{{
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

template <std::size_t count>
Category lookUp(const std::array<std::pair<const char *, Category>, count> &table, const QString &text) {
    for (const auto &[candidate, category] : table) {
        if (text == QLatin1StringView(candidate))
            return category;
    }
    return Category::unspecific;
}

// The JSON value under `key`, when there is one.
const nlohmann::json *jsonValue(const ErrorUserInfo &userInfo, const char *key) {
    const auto entry = userInfo.find(QString::fromLatin1(key));
    if (entry == userInfo.end())
        return nullptr;
    return std::get_if<nlohmann::json>(&entry->second);
}

std::optional<QString> text(const ErrorUserInfo &userInfo, const char *key) {
    const nlohmann::json *value = jsonValue(userInfo, key);
    if (!value || !value->is_string())
        return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

std::optional<std::int64_t> integer(const ErrorUserInfo &userInfo, const char *key) {
    const nlohmann::json *value = jsonValue(userInfo, key);
    if (!value || !value->is_number_integer() ||
        (value->is_number_unsigned() &&
         value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max())))
        return std::nullopt;
    return value->get<std::int64_t>();
}

template <typename Error>
const Error *errorAs(const std::exception_ptr &error) {
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const Error &typed) {
        // The exception object lives as long as `error` refers to it.
        return &typed;
    } catch (...) {
        return nullptr;
    }
}

bool isURLError(const std::exception_ptr &error, const PlatformError &bridged) {
    return errorAs<URLError>(error) || bridged.domain() == QLatin1StringView(urlErrorDomain);
}

// A URLError itself, or an error that carries one as its native error under "error".
bool isConnectionFailure(const std::exception_ptr &error, const PlatformError &bridged) {
    if (isURLError(error, bridged))
        return true;
    const auto entry = bridged.userInfo().find(QStringLiteral("error"));
    if (entry == bridged.userInfo().end())
        return false;
    const auto *native = std::get_if<std::exception_ptr>(&entry->second);
    return native && *native && isURLError(*native, bridgedPlatformError(*native));
}

QString categoryText(Category category, const std::exception_ptr &underlying) {
    switch (category) {
    case Category::invalidJSContext:
        return QStringLiteral("JavaScript Runtime Context is not initialized or is invalid");
    case Category::invalidInput:
        return errorAs<TNNetworking::JSONEncodingError>(underlying) ? QStringLiteral("Input could not be encoded")
                                                                    : QStringLiteral("Input is invalid");
    case Category::invalidRequest:
        return errorAs<TNNetworking::JSONEncodingError>(underlying) ? QStringLiteral("Request could not be encoded")
                                                                    : QStringLiteral("Request is invalid");
    case Category::invalidResponse:
        return errorAs<DecodingError>(underlying) ? QStringLiteral("Received response could not be decoded")
                                                  : QStringLiteral("Received response is invalid");
    case Category::invalidCredentials:
        return QStringLiteral("Invalid credentials");
    case Category::premiumNeeded:
        return QStringLiteral("Premium account required");
    case Category::tooManyMistakes:
        return QStringLiteral("Too many grammar or spelling mistakes in the input");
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
        break;
    }
    return QStringLiteral("Unspecific error");
}
}  // namespace

TextFieldError::TextFieldError(Category category, std::exception_ptr underlyingError, std::optional<std::int64_t> code,
                               std::optional<QString> message)
    : m_category(category),
      m_underlyingError(std::move(underlyingError)),
      m_code(code),
      m_message(std::move(message)),
      m_what(description().toStdString()) {}

TextFieldError::TextFieldError(const std::exception_ptr &error, Category fallbackCategory,
                               std::optional<QString> message)
    : m_category(fallbackCategory), m_underlyingError(error), m_message(std::move(message)) {
    const PlatformError bridged = bridgedPlatformError(error);
    const ErrorUserInfo &userInfo = bridged.userInfo();

    std::optional<QString> name = text(userInfo, "reason");
    if (!name)
        name = text(userInfo, "cause");
    if (name) {
        m_category = lookUp(names, *name);
        m_message = std::move(name);
    } else if (const auto engineCode = text(userInfo, "code")) {
        m_category = lookUp(codes, *engineCode);
        if (auto engineMessage = text(userInfo, "message"))
            m_message = std::move(engineMessage);
    }
    m_code = integer(userInfo, "status").value_or(bridged.code());
    m_traceID = text(userInfo, "traceID");

    if (errorAs<TNNetworking::JSONEncodingError>(error)) {
        m_category = Category::invalidRequest;
    } else if (errorAs<DecodingError>(error)) {
        m_category = Category::invalidResponse;
    } else if (const auto *coding = errorAs<JavascriptRuntime::JSValueCodingError>(error)) {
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

QString TextFieldError::description() const {
    QString text = categoryText(m_category, m_underlyingError);
    if (m_code)
        text += QStringLiteral("\n\tCode: ") + QString::number(*m_code);
    if (m_message)
        text += QStringLiteral("\n\tMessage: ") + *m_message;
    if (m_underlyingError)
        text += QStringLiteral("\n\t") + describeError(m_underlyingError);
    return text;
}

bool operator==(const TextFieldError &lhs, const TextFieldError &rhs) {
    if (lhs.m_category != rhs.m_category || bool(lhs.m_underlyingError) != bool(rhs.m_underlyingError) ||
        lhs.m_code != rhs.m_code || lhs.m_message != rhs.m_message)
        return false;
    return !lhs.m_underlyingError ||
           bridgedPlatformError(lhs.m_underlyingError) == bridgedPlatformError(rhs.m_underlyingError);
}

}  // namespace OVCore
