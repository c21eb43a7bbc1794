#include "JavascriptRuntime/JSValueCodingError.h"
#include "ParaphraserCore/ParaphraserCoreError.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"
#include "TNNetworking/JSONEncodingError.h"

#include <gtest/gtest.h>

using namespace ParaphraserCore;
using namespace Platform;
using Category = ParaphraserCoreErrorCategory;

namespace {
// A rejection of the paraphrasing script as the runtime hands it over.
std::exception_ptr scriptRejection(ErrorUserInfo userInfo, std::int64_t code = 0) {
    return std::make_exception_ptr(PlatformError(QStringLiteral("getParaphrasedText"), code, std::move(userInfo)));
}

nlohmann::json scriptText(const char *value) { return nlohmann::json(value); }
}  // namespace

TEST(ParaphraserCoreError, ConversionTable) {
    struct Case {
        const char *name;
        std::exception_ptr error;
        Category defaultCategory;
        std::optional<QString> defaultMessage;
        Category category;
        std::optional<std::int64_t> code;
        std::optional<QString> message;
        std::optional<QString> traceID = std::nullopt;
    };
    const auto decoding = std::make_exception_ptr(DecodingError(DecodingError::Kind::TypeMismatch, {}, "a number"));
    const std::vector<Case> cases{
        {"timeout with a status",
         scriptRejection({{"reason", scriptText("TimeoutError")}, {"status", nlohmann::json(504)}}),
         Category::unspecific, std::nullopt, Category::connectionError, 504, QStringLiteral("TimeoutError")},
        {"an unknown reason whatever the default", scriptRejection({{"reason", scriptText("Oops")}}),
         Category::invalidResponse, QStringLiteral("default"), Category::unspecific, 0, QStringLiteral("Oops")},
        {"cause without reason", scriptRejection({{"cause", scriptText("AccessDenied")}}), Category::unspecific,
         std::nullopt, Category::premiumRequired, 0, QStringLiteral("AccessDenied")},
        {"text too long", scriptRejection({{"reason", scriptText("TextTooLong")}, {"status", nlohmann::json(413)}}),
         Category::unspecific, std::nullopt, Category::inputTooLong, 413, QStringLiteral("TextTooLong")},
        {"a code with its message",
         scriptRejection({{"code", scriptText("SESSION_UNVERIFIED")}, {"message", scriptText("m")}}),
         Category::unspecific, std::nullopt, Category::invalidSession, 0, QStringLiteral("m")},
        {"an unknown code is unspecific", scriptRejection({{"code", scriptText("NOPE")}}), Category::runtimeError,
         QStringLiteral("default"), Category::unspecific, 0, QStringLiteral("default")},
        {"the reason wins over the code",
         scriptRejection({{"reason", scriptText("AbortError")}, {"code", scriptText("SESSION_FAILED")}}),
         Category::unspecific, std::nullopt, Category::cancelled, 0, QStringLiteral("AbortError")},
        {"neither: the defaults and the platform code", scriptRejection({}, 7), Category::unspecific, std::nullopt,
         Category::unspecific, 7, std::nullopt},
        {"the trace identifier",
         scriptRejection({{"reason", scriptText("TooManyRequests")}, {"traceID", scriptText("t-1")}}),
         Category::unspecific, std::nullopt, Category::tooManyRequests, 0, QStringLiteral("TooManyRequests"),
         QStringLiteral("t-1")},
        {"a decoding error", decoding, Category::unspecific, std::nullopt, Category::invalidResponse,
         bridgedPlatformError(decoding).code(), std::nullopt},
        {"an encoding error", std::make_exception_ptr(TNNetworking::JSONEncodingError("bad")), Category::unspecific,
         std::nullopt, Category::invalidRequest,
         bridgedPlatformError(std::make_exception_ptr(TNNetworking::JSONEncodingError("bad"))).code(), std::nullopt},
        {"a URL error", std::make_exception_ptr(URLError(URLError::timedOut)), Category::unspecific, std::nullopt,
         Category::connectionError, URLError::timedOut, std::nullopt},
        {"a URL error under error",
         scriptRejection({{"error", std::make_exception_ptr(URLError(URLError::notConnectedToInternet))}}),
         Category::runtimeError, std::nullopt, Category::connectionError, 0, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ParaphraserCoreError error(c.error, c.defaultCategory, c.defaultMessage);
        EXPECT_EQ(error.category(), c.category);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.message(), c.message);
        EXPECT_EQ(error.traceID(), c.traceID);
        EXPECT_EQ(error.underlyingError(), c.error);
    }
}

TEST(ParaphraserCoreError, ValueCodingErrorsHaveNoCodeAndNameTheirDirection) {
    using JavascriptRuntime::JSValueCodingError;
    using JavascriptRuntime::JSValueCodingErrorCategory;
    const ParaphraserCoreError input(
        std::make_exception_ptr(JSValueCodingError(JSValueCodingErrorCategory::JSONToJSValue, "[f] ", "bad")),
        Category::unspecific, std::nullopt);
    EXPECT_EQ(input.category(), Category::invalidInput);
    EXPECT_EQ(input.code(), std::nullopt);
    EXPECT_TRUE(input.message()->startsWith("JSValueCodingError: "));
    EXPECT_FALSE(input.description().contains("Code: "));
    const ParaphraserCoreError output(
        std::make_exception_ptr(JSValueCodingError(JSValueCodingErrorCategory::JSValueToJSON, "[f] ", "bad")),
        Category::unspecific, std::nullopt);
    EXPECT_EQ(output.category(), Category::invalidResponse);
}

TEST(ParaphraserCoreError, DescriptionsAreWhole) {
    EXPECT_EQ(ParaphraserCoreError(Category::modeNotSupportedForLanguage, {}, {},
                                   QStringLiteral("Mode 'paraphrase' is not supported for language 'es'"))
                  .description(),
              "Mode is not supported for the selected language\n\tMessage: Mode 'paraphrase' is not supported for "
              "language 'es'");
    const auto decoding = std::make_exception_ptr(DecodingError(DecodingError::Kind::TypeMismatch, {}, "a number"));
    const ParaphraserCoreError undecodable(decoding, Category::unspecific, std::nullopt);
    EXPECT_EQ(undecodable.description(), QStringLiteral("Received response could not be decoded\n\tCode: %1\n\t%2")
                                             .arg(bridgedPlatformError(decoding).code())
                                             .arg(describeError(decoding)));
    EXPECT_EQ(ParaphraserCoreError(Category::invalidResponse).description(), "Received response is invalid");
    EXPECT_EQ(ParaphraserCoreError(Category::unspecific, {}, 3).description(), "Unspecific error\n\tCode: 3");
    EXPECT_STREQ(ParaphraserCoreError(Category::cancelled).what(), "Request was cancelled");
}

TEST(ParaphraserCoreError, EqualityIgnoresTheTraceIdentifier) {
    const auto first = scriptRejection({{"reason", scriptText("TooManyRequests")}, {"traceID", scriptText("a")}});
    const auto second = scriptRejection({{"reason", scriptText("TooManyRequests")}, {"traceID", scriptText("a")}});
    EXPECT_EQ(ParaphraserCoreError(first, Category::unspecific, std::nullopt),
              ParaphraserCoreError(second, Category::unspecific, std::nullopt));
    EXPECT_FALSE(ParaphraserCoreError(Category::cancelled, {}, {}, QStringLiteral("a")) ==
                 ParaphraserCoreError(Category::cancelled, {}, {}, QStringLiteral("b")));
    EXPECT_FALSE(ParaphraserCoreError(first, Category::unspecific, std::nullopt) ==
                 ParaphraserCoreError(scriptRejection({{"reason", scriptText("TooManyRequests")}}),
                                      Category::unspecific, std::nullopt));
}
