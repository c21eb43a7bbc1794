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
using Category = TextFieldError::Category;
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
        Category fallback;
        std::optional<QString> fallbackMessage;
        Category category;
        std::optional<std::int64_t> code;
        std::optional<QString> message;
    };
    const std::vector<Case> cases{
        {"a name beats the fallback", rejection({{"reason", text("TimeoutError")}}), Category::runtimeError,
         QStringLiteral("Invoke 'check' failed"), Category::connectionError, 0, QStringLiteral("TimeoutError")},
        {"a name beats code and message",
         rejection({{"reason", text("TextTooLong")}, {"code", text("SESSION_FAILED")}, {"message", text("m")}}),
         Category::unspecific, std::nullopt, Category::inputTooLong, 0, QStringLiteral("TextTooLong")},
        {"cause when there is no reason", rejection({{"cause", text("AbortError")}}), Category::unspecific,
         std::nullopt, Category::cancelled, 0, QStringLiteral("AbortError")},
        {"an unknown name", rejection({{"reason", text("SyntaxError")}}), Category::runtimeError, std::nullopt,
         Category::unspecific, 0, QStringLiteral("SyntaxError")},
        {"a code with a message", rejection({{"code", text("SESSION_FAILED")}, {"message", text("expired")}}),
         Category::unspecific, QStringLiteral("fallback"), Category::invalidSession, 0, QStringLiteral("expired")},
        {"a code without a message", rejection({{"code", text("SESSION_FAILED")}}), Category::unspecific,
         QStringLiteral("fallback"), Category::invalidSession, 0, QStringLiteral("fallback")},
        {"an unknown code", rejection({{"code", text("NOPE")}}), Category::runtimeError, std::nullopt,
         Category::unspecific, 0, std::nullopt},
        {"a numeric code falls back", rejection({{"code", nlohmann::json(5)}}, 1), Category::runtimeError,
         QStringLiteral("Invoke 'check' failed"), Category::runtimeError, 1, QStringLiteral("Invoke 'check' failed")},
        {"status becomes the code", rejection({{"status", nlohmann::json(429)}, {"reason", text("TooManyRequests")}}),
         Category::unspecific, std::nullopt, Category::tooManyRequests, 429, QStringLiteral("TooManyRequests")},
        {"a fractional status is no code", rejection({{"status", nlohmann::json(429.5)}}), Category::unspecific,
         std::nullopt, Category::unspecific, 0, std::nullopt},
        {"a URLError", timeout, Category::unspecific, std::nullopt, Category::connectionError, -1001, std::nullopt},
        {"a URL-loading error with a name keeps the name",
         std::make_exception_ptr(
             PlatformError(QString::fromLatin1(urlErrorDomain), -1001, {{"reason", text("AbortError")}})),
         Category::unspecific, std::nullopt, Category::connectionError, -1001, QStringLiteral("AbortError")},
        {"a URLError under \"error\"", rejection({{"error", timeout}}), Category::unspecific, std::nullopt,
         Category::connectionError, 0, std::nullopt},
        {"an encoding failure", std::make_exception_ptr(TNNetworking::JSONEncodingError(QStringLiteral("NaN"))),
         Category::unspecific, std::nullopt, Category::invalidRequest, 1, std::nullopt},
        {"a decoding failure",
         std::make_exception_ptr(DecodingError(DecodingError::Kind::KeyNotFound, {"errors"}, QStringLiteral("x"))),
         Category::unspecific, QStringLiteral("Decode JSON failed"), Category::invalidResponse,
         std::int64_t(DecodingError::Kind::KeyNotFound), QStringLiteral("Decode JSON failed")},
        {"another error keeps the fallback",
         std::make_exception_ptr(TNNetworking::NetworkingError(TNNetworking::NetworkingErrorCategory::requestFailed)),
         Category::runtimeError, std::nullopt, Category::runtimeError,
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
         {std::pair{JSValueCodingErrorCategory::JSONToJSValue, Category::invalidInput},
          std::pair{JSValueCodingErrorCategory::JSValueToJSON, Category::invalidResponse}}) {
        const JSValueCodingError underlying(coding, QStringLiteral("[check() (TextField.cpp:10) -> JSON] "),
                                            QStringLiteral("cycle"));
        const TextFieldError error(std::make_exception_ptr(underlying), Category::runtimeError, QStringLiteral("m"));
        EXPECT_EQ(error.category(), expected);
        EXPECT_EQ(error.code(), std::nullopt);
        EXPECT_EQ(error.message(), QStringLiteral("JSValueCodingError: ") + underlying.description());
    }
}

// The trace identifier comes from the underlying error's user information, so two errors
// can differ in it only through underlying errors that differ too.
TEST(TextFieldError, TraceIdentifierIsReadButNeverPrinted) {
    const auto underlying = rejection({{"reason", text("NoopLanguage")}, {"traceID", text("trace-1")}});
    const TextFieldError error(underlying, Category::unspecific, std::nullopt);
    EXPECT_EQ(error.traceID(), QStringLiteral("trace-1"));
    // The underlying error prints its own user information; nothing else names the trace.
    EXPECT_EQ(error.description(), QStringLiteral("Language is not supported\n\tCode: 0\n\tMessage: NoopLanguage\n\t") +
                                       describeError(underlying));
    EXPECT_EQ(TextFieldError(rejection({{"traceID", nlohmann::json(7)}}), Category::unspecific, {}).traceID(),
              std::nullopt);
    EXPECT_EQ(TextFieldError(Category::unspecific).traceID(), std::nullopt);
}

TEST(TextFieldError, EqualityComparesUnderlyingErrorsAsPlatformErrors) {
    const auto make = [](std::exception_ptr underlying) {
        return TextFieldError(Category::connectionError, std::move(underlying), -1001, std::nullopt);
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
    EXPECT_EQ(TextFieldError(underlying, Category::unspecific, std::nullopt),
              TextFieldError(underlying, Category::runtimeError, QStringLiteral("ignored")));
    EXPECT_FALSE(TextFieldError(Category::unspecific, nullptr, 1) == TextFieldError(Category::unspecific, nullptr, 2));
    EXPECT_FALSE(TextFieldError(Category::unspecific, nullptr, {}, QStringLiteral("a")) ==
                 TextFieldError(Category::unspecific));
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
        {TextFieldError(Category::invalidRequest), QStringLiteral("Request is invalid")},
        {TextFieldError(Category::invalidRequest, encoding),
         QStringLiteral("Request could not be encoded\n\tEncoding failed: NaN")},
        {TextFieldError(Category::invalidInput, encoding),
         QStringLiteral("Input could not be encoded\n\tEncoding failed: NaN")},
        {TextFieldError(Category::invalidInput), QStringLiteral("Input is invalid")},
        {TextFieldError(Category::invalidResponse, decoding),
         QStringLiteral(
             "Received response could not be decoded\n\tKey not found at \"errors\": missing key \"errors\"")},
        {TextFieldError(Category::invalidResponse, encoding),
         QStringLiteral("Received response is invalid\n\tEncoding failed: NaN")},
        {TextFieldError(Category::unspecific), QStringLiteral("Unspecific error")},
        {TextFieldError(Category::runtimeError, nullptr, 502, QStringLiteral("Invoke 'check' failed")),
         QStringLiteral("JavaScript Runtime error\n\tCode: 502\n\tMessage: Invoke 'check' failed")},
        {TextFieldError(std::make_exception_ptr(URLError(URLError::timedOut)), Category::unspecific, std::nullopt),
         QStringLiteral("Connection error\n\tCode: -1001\n\tURLError -1001 \"The request timed out.\"")},
        {TextFieldError(Category::tooManyRequests), QStringLiteral("Too many requests. Rate limit triggered.")},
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
        {std::make_exception_ptr(TextFieldError(Category::invalidSession)), "OVCore.TextFieldError",
         std::int64_t(Category::invalidSession)},
    };
    for (const Case &testCase : cases) {
        const PlatformError bridged = bridgedPlatformError(testCase.error);
        EXPECT_EQ(bridged.domain(), QString::fromLatin1(testCase.domain));
        EXPECT_EQ(bridged.code(), testCase.code) << testCase.domain;
    }
}

}  // namespace
