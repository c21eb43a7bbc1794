#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Network/URLError.h"
#include "Platform/Tasks/Cancellation.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Platform;

namespace {

struct RowTestError : std::exception {
    int number = 7;
    const char *what() const noexcept override { return "row test error"; }
};

[[maybe_unused]] const bool registered = registerPlatformErrorBridge<RowTestError>(
    "Tests.RowTestError", [](const RowTestError &error) { return std::int64_t(error.number); });

QString localizedDescription(const PlatformError &error) {
    const auto entry = error.userInfo().find(PlatformError::localizedDescriptionKey);
    return entry == error.userInfo().end()
               ? QString()
               : QString::fromStdString(std::get<nlohmann::json>(entry->second).get<std::string>());
}

TEST(PlatformErrorBridge, EachTypeHasItsDomainCodeAndText) {
    struct Case {
        std::exception_ptr error;
        const char *domain;
        std::int64_t code;
    };
    const std::vector<Case> cases{
        {std::make_exception_ptr(URLError(URLError::timedOut)), urlErrorDomain, -1001},
        {std::make_exception_ptr(DecodingError(DecodingError::Kind::TypeMismatch, {"a"}, "why")),
         "Platform.DecodingError", std::int64_t(DecodingError::Kind::TypeMismatch)},
        {std::make_exception_ptr(CancellationError()), "Platform.CancellationError", 1},
        {std::make_exception_ptr(RowTestError()), "Tests.RowTestError", 7},
        {std::make_exception_ptr(std::runtime_error("plain")), "Platform.UnknownError", 0},
    };
    for (const Case &testCase : cases) {
        const PlatformError bridged = bridgedPlatformError(testCase.error);
        EXPECT_EQ(bridged.domain(), QString::fromLatin1(testCase.domain));
        EXPECT_EQ(bridged.code(), testCase.code) << testCase.domain;
        try {
            std::rethrow_exception(testCase.error);
        } catch (const std::exception &error) {
            EXPECT_EQ(localizedDescription(bridged), QString::fromUtf8(error.what()));
        }
    }
    EXPECT_EQ(bridgedPlatformError(std::make_exception_ptr(42)).domain(), QStringLiteral("Platform.UnknownError"));
    EXPECT_EQ(bridgedPlatformError(nullptr).domain(), QStringLiteral("Platform.UnknownError"));
}

TEST(PlatformErrorBridge, APlatformErrorStaysItselfAndComparesByValue) {
    const auto native = std::make_exception_ptr(URLError(URLError::cannotFindHost));
    const PlatformError error(QStringLiteral("check"), 0,
                              {{"reason", nlohmann::json("TimeoutError")}, {"error", native}});
    EXPECT_EQ(bridgedPlatformError(std::make_exception_ptr(error)), error);

    // Native errors compare by identity, other values by value.
    const PlatformError sameNative(QStringLiteral("check"), 0,
                                   {{"reason", nlohmann::json("TimeoutError")}, {"error", native}});
    const PlatformError otherNative(QStringLiteral("check"), 0,
                                    {{"reason", nlohmann::json("TimeoutError")},
                                     {"error", std::make_exception_ptr(URLError(URLError::cannotFindHost))}});
    EXPECT_EQ(error, sameNative);
    EXPECT_FALSE(error == otherNative);
    // Two bridged errors of one type and text are equal; another text is not.
    EXPECT_EQ(bridgedPlatformError(std::make_exception_ptr(URLError(URLError::timedOut))),
              bridgedPlatformError(std::make_exception_ptr(URLError(URLError::timedOut))));
    EXPECT_FALSE(
        bridgedPlatformError(std::make_exception_ptr(URLError(URLError::timedOut))) ==
        bridgedPlatformError(std::make_exception_ptr(URLError(URLError::timedOut, QUrl("https://a.example")))));
}

}  // namespace
