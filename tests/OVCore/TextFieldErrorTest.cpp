#include "JavascriptRuntime/JSValueCodingError.h"
#include "OVCore/TextFieldError.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"
#include "TNNetworking/JSONEncodingError.h"
#include "TNNetworking/NetworkingError.h"

#include <gtest/gtest.h>

using namespace OVCore;
using namespace Platform;
using ErrorCategory = TextFieldErrorCategory;
using JavascriptRuntime::JSValueCodingError;
using JavascriptRuntime::JSValueCodingErrorCategory;

namespace {

// An engine rejection as the runtime hands it over: the called name, code 0 and the
// JavaScript error's properties.
std::exception_ptr rejection(ErrorUserInfo userInfo, std::int64_t code = 0) {
    return std::make_exception_ptr(PlatformError(QStringLiteral("check"), code, std::move(userInfo)));
}

nlohmann::json text(const char *value) { return nlohmann::json(value); }

TEST(TextFieldError, ConversionTable) {
    const auto timeout = std::make_exception_ptr(URLError(URLError::timedOut));
    struct Case {
        const char *name;
        std::exception_ptr error;
        ErrorCategory fallback;
        std::optional<QString> fallbackMessage;
        ErrorCategory category;
        std::optional<std::int64_t> code;
        std::optional<QString> message;
    };
    const std::vector<Case> cases{
        {"a name beats the fallback", rejection({{"reason", text("TimeoutError")}}), ErrorCategory::runtimeError,
         QStringLiteral("Invoke 'check' failed"), ErrorCategory::connectionError, 0, QStringLiteral("TimeoutError")},
        {"a name beats code and message",
         rejection({{"reason", text("TextTooLong")}, {"code", text("SESSION_FAILED")}, {"message", text("m")}}),
         ErrorCategory::unspecific, std::nullopt, ErrorCategory::inputTooLong, 0, QStringLiteral("TextTooLong")},
        {"cause when there is no reason", rejection({{"cause", text("AbortError")}}), ErrorCategory::unspecific,
         std::nullopt, ErrorCategory::cancelled, 0, QStringLiteral("AbortError")},
        {"an unknown name", rejection({{"reason", text("SyntaxError")}}), ErrorCategory::runtimeError, std::nullopt,
         ErrorCategory::unspecific, 0, QStringLiteral("SyntaxError")},
        {"a code with a message", rejection({{"code", text("SESSION_FAILED")}, {"message", text("expired")}}),
         ErrorCategory::unspecific, QStringLiteral("fallback"), ErrorCategory::invalidSession, 0,
         QStringLiteral("expired")},
        {"a code without a message", rejection({{"code", text("SESSION_FAILED")}}), ErrorCategory::unspecific,
         QStringLiteral("fallback"), ErrorCategory::invalidSession, 0, QStringLiteral("fallback")},
        {"an unknown code", rejection({{"code", text("NOPE")}}), ErrorCategory::runtimeError, std::nullopt,
         ErrorCategory::unspecific, 0, std::nullopt},
        {"a numeric code falls back", rejection({{"code", nlohmann::json(5)}}, 1), ErrorCategory::runtimeError,
         QStringLiteral("Invoke 'check' failed"), ErrorCategory::runtimeError, 1,
         QStringLiteral("Invoke 'check' failed")},
        {"status becomes the code", rejection({{"status", nlohmann::json(429)}, {"reason", text("TooManyRequests")}}),
         ErrorCategory::unspecific, std::nullopt, ErrorCategory::tooManyRequests, 429,
         QStringLiteral("TooManyRequests")},
        {"a fractional status is no code", rejection({{"status", nlohmann::json(429.5)}}), ErrorCategory::unspecific,
         std::nullopt, ErrorCategory::unspecific, 0, std::nullopt},
        {"a URLError", timeout, ErrorCategory::unspecific, std::nullopt, ErrorCategory::connectionError, -1001,
         std::nullopt},
        {"a URL-loading error with a name keeps the name",
         std::make_exception_ptr(
             PlatformError(QString::fromLatin1(urlErrorDomain), -1001, {{"reason", text("AbortError")}})),
         ErrorCategory::unspecific, std::nullopt, ErrorCategory::connectionError, -1001, QStringLiteral("AbortError")},
        {"a URLError under \"error\"", rejection({{"error", timeout}}), ErrorCategory::unspecific, std::nullopt,
         ErrorCategory::connectionError, 0, std::nullopt},
        {"an encoding failure", std::make_exception_ptr(TNNetworking::JSONEncodingError(QStringLiteral("NaN"))),
         ErrorCategory::unspecific, std::nullopt, ErrorCategory::invalidRequest, 1, std::nullopt},
        {"a decoding failure",
         std::make_exception_ptr(DecodingError(DecodingError::Kind::KeyNotFound, {"errors"}, QStringLiteral("x"))),
         ErrorCategory::unspecific, QStringLiteral("Decode JSON failed"), ErrorCategory::invalidResponse,
         std::int64_t(DecodingError::Kind::KeyNotFound), QStringLiteral("Decode JSON failed")},
        {"another error keeps the fallback",
         std::make_exception_ptr(TNNetworking::NetworkingError(TNNetworking::NetworkingErrorCategory::requestFailed)),
         ErrorCategory::runtimeError, std::nullopt, ErrorCategory::runtimeError,
         std::int64_t(TNNetworking::NetworkingErrorCategory::requestFailed), std::nullopt},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TextFieldError error(testCase.error, testCase.fallback, testCase.fallbackMessage);
        EXPECT_EQ(error.category(), testCase.category);
        EXPECT_EQ(error.code(), testCase.code);
        EXPECT_EQ(error.message(), testCase.message);
        EXPECT_EQ(error.underlyingError(), testCase.error);
    }
}

TEST(TextFieldError, AValueCodingErrorDecidesItsCategoryAndHasNoCode) {
    for (const auto &[coding, expected] :
         {std::pair{JSValueCodingErrorCategory::JSONToJSValue, ErrorCategory::invalidInput},
          std::pair{JSValueCodingErrorCategory::JSValueToJSON, ErrorCategory::invalidResponse}}) {
        const JSValueCodingError underlying(coding, QStringLiteral("[check() (TextField.cpp:10) -> JSON] "),
                                            QStringLiteral("cycle"));
        const TextFieldError error(std::make_exception_ptr(underlying), ErrorCategory::runtimeError,
                                   QStringLiteral("m"));
        EXPECT_EQ(error.category(), expected);
        EXPECT_EQ(error.code(), std::nullopt);
        EXPECT_EQ(error.message(), QStringLiteral("JSValueCodingError: ") + underlying.description());
    }
}

// The trace identifier comes from the underlying error's user information, so two errors
// can differ in it only through underlying errors that differ too.
TEST(TextFieldError, TraceIdentifierIsReadButNeverPrinted) {
    const auto underlying = rejection({{"reason", text("NoopLanguage")}, {"traceID", text("trace-1")}});
    const TextFieldError error(underlying, ErrorCategory::unspecific, std::nullopt);
    EXPECT_EQ(error.traceID(), QStringLiteral("trace-1"));
    // The underlying error prints its own user information; nothing else names the trace.
    EXPECT_EQ(error.description(), QStringLiteral("Language is not supported\n\tCode: 0\n\tMessage: NoopLanguage\n\t") +
                                       describeError(underlying));
    EXPECT_EQ(TextFieldError(rejection({{"traceID", nlohmann::json(7)}}), ErrorCategory::unspecific, {}).traceID(),
              std::nullopt);
    EXPECT_EQ(TextFieldError(ErrorCategory::unspecific).traceID(), std::nullopt);
}

TEST(TextFieldError, EqualityComparesUnderlyingErrorsAsPlatformErrors) {
    const auto make = [](std::exception_ptr underlying) {
        return TextFieldError(ErrorCategory::connectionError, std::move(underlying), -1001, std::nullopt);
    };
    const auto timeout = [] { return std::make_exception_ptr(URLError(URLError::timedOut)); };
    EXPECT_EQ(make(timeout()), make(timeout()));
    EXPECT_FALSE(make(timeout()) == make(std::make_exception_ptr(URLError(URLError::cannotFindHost))));
    EXPECT_FALSE(make(timeout()) == make(nullptr));
    EXPECT_EQ(make(nullptr), make(nullptr));

    // Native errors inside user information compare by identity.
    const auto native = timeout();
    EXPECT_EQ(make(rejection({{"error", native}})), make(rejection({{"error", native}})));
    EXPECT_FALSE(make(rejection({{"error", native}})) == make(rejection({{"error", timeout()}})));

    const auto underlying = rejection({{"reason", text("TooManyErrors")}, {"traceID", text("t")}});
    EXPECT_EQ(TextFieldError(underlying, ErrorCategory::unspecific, std::nullopt),
              TextFieldError(underlying, ErrorCategory::runtimeError, QStringLiteral("ignored")));
    EXPECT_FALSE(TextFieldError(ErrorCategory::unspecific, nullptr, 1) ==
                 TextFieldError(ErrorCategory::unspecific, nullptr, 2));
    EXPECT_FALSE(TextFieldError(ErrorCategory::unspecific, nullptr, {}, QStringLiteral("a")) ==
                 TextFieldError(ErrorCategory::unspecific));
}

TEST(TextFieldError, DescriptionsAsWholeTexts) {
    const auto encoding = std::make_exception_ptr(TNNetworking::JSONEncodingError(QStringLiteral("NaN")));
    const auto decoding = std::make_exception_ptr(
        DecodingError(DecodingError::Kind::KeyNotFound, {"errors"}, QStringLiteral("missing key \"errors\"")));
    struct Case {
        TextFieldError error;
        QString description;
    };
    const std::vector<Case> cases{
        {TextFieldError(ErrorCategory::invalidRequest), QStringLiteral("Request is invalid")},
        {TextFieldError(ErrorCategory::invalidRequest, encoding),
         QStringLiteral("Request could not be encoded\n\tEncoding failed: NaN")},
        {TextFieldError(ErrorCategory::invalidInput, encoding),
         QStringLiteral("Input could not be encoded\n\tEncoding failed: NaN")},
        {TextFieldError(ErrorCategory::invalidInput), QStringLiteral("Input is invalid")},
        {TextFieldError(ErrorCategory::invalidResponse, decoding),
         QStringLiteral(
             "Received response could not be decoded\n\tKey not found at \"errors\": missing key \"errors\"")},
        {TextFieldError(ErrorCategory::invalidResponse, encoding),
         QStringLiteral("Received response is invalid\n\tEncoding failed: NaN")},
        {TextFieldError(ErrorCategory::unspecific), QStringLiteral("Unspecific error")},
        {TextFieldError(ErrorCategory::runtimeError, nullptr, 502, QStringLiteral("Invoke 'check' failed")),
         QStringLiteral("JavaScript Runtime error\n\tCode: 502\n\tMessage: Invoke 'check' failed")},
        {TextFieldError(std::make_exception_ptr(URLError(URLError::timedOut)), ErrorCategory::unspecific, std::nullopt),
         QStringLiteral("Connection error\n\tCode: -1001\n\tURLError -1001 \"The request timed out.\"")},
        {TextFieldError(ErrorCategory::tooManyRequests), QStringLiteral("Too many requests. Rate limit triggered.")},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(testCase.error.description(), testCase.description);
        EXPECT_STREQ(testCase.error.what(), testCase.description.toUtf8().constData());
    }
}

TEST(TextFieldError, HigherModulesRegisterTheirBridgeRows) {
    struct Case {
        std::exception_ptr error;
        const char *domain;
        std::int64_t code;
    };
    const std::vector<Case> cases{
        {std::make_exception_ptr(TNNetworking::NetworkingError(TNNetworking::NetworkingErrorCategory::decodingFailed)),
         "TNNetworking.NetworkingError", std::int64_t(TNNetworking::NetworkingErrorCategory::decodingFailed)},
        {std::make_exception_ptr(TNNetworking::JSONEncodingError(QStringLiteral("x"))),
         "TNNetworking.JSONEncodingError", 1},
        {std::make_exception_ptr(JSValueCodingError(JSValueCodingErrorCategory::JSValueToJSON, {}, std::nullopt)),
         "JavascriptRuntime.JSValueCodingError", std::int64_t(JSValueCodingErrorCategory::JSValueToJSON)},
        {std::make_exception_ptr(TextFieldError(ErrorCategory::invalidSession)), "OVCore.TextFieldError",
         std::int64_t(ErrorCategory::invalidSession)},
    };
    for (const Case &testCase : cases) {
        const PlatformError bridged = bridgedPlatformError(testCase.error);
        EXPECT_EQ(bridged.domain(), QString::fromLatin1(testCase.domain));
        EXPECT_EQ(bridged.code(), testCase.code) << testCase.domain;
    }
}

}  // namespace
