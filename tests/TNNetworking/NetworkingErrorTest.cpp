#include "Platform/Json/DecodingError.h"
#include "Platform/Network/URLError.h"
#include "TNNetworking/JSONEncodingError.h"
#include "TNNetworking/NetworkingError.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace TNNetworking;
using namespace Platform;

using Category = NetworkingError::Category;

TEST(NetworkingError, CategoryTexts) {
    const std::pair<Category, const char *> cases[] = {
        {Category::emptyResponse, "🍎🌋 Core Service returned empty"},
        {Category::encodingFailed, "🍎🌋 Core Service encoding failed"},
        {Category::decodingFailed, "🍎🌋 Core Service decoding failed"},
        {Category::invalidInput, "🍎🌋 Core Service failed with error due to invalid parameters"},
        {Category::invalidResponse, "🍎🌋 Core Service invalid response"},
        {Category::invalidStatusCode, "🍎🌋 Core Service invalid status code received"},
        {Category::requestFailed, "🍎🌋 Core Service request failed "},
        {Category::unknownError, "🍎🌋 Core Service failed with unknown error"},
    };
    for (const auto &[category, text] : cases) {
        const NetworkingError error(category);
        EXPECT_EQ(error.description(), QString::fromUtf8(text));
        EXPECT_STREQ(error.what(), text);
    }
}

TEST(NetworkingError, DescriptionAddsCodeAndMessageLines) {
    const NetworkingError error(Category::invalidStatusCode, {}, 404, QStringLiteral("Resource not found"));
    EXPECT_EQ(
        error.description(),
        QStringLiteral("🍎🌋 Core Service invalid status code received\n\tCode: 404\n\tMessage: Resource not found"));
}

TEST(NetworkingError, DescriptionAddsResponseThenUnderlyingErrorButNeverBodyOrTrace) {
    NetworkingError error(Category::requestFailed,
                          std::make_exception_ptr(URLError(URLError::timedOut, QUrl(QStringLiteral("https://h/p")))),
                          std::nullopt, std::nullopt, {}, QByteArray("secret body"));
    const auto response =
        std::make_shared<HTTPURLResponse>(QUrl(QStringLiteral("https://h/p")), 500, HTTPHeaderFields{});
    error.setResponse(response);

    const QString expected = QStringLiteral("🍎🌋 Core Service request failed \n\tResponse: ") +
                             response->debugDescription() + QStringLiteral("\n\t") +
                             URLError(URLError::timedOut, QUrl(QStringLiteral("https://h/p"))).description();
    EXPECT_EQ(error.description(), expected);
    EXPECT_EQ(QString::fromUtf8(error.what()), expected);
    EXPECT_EQ(error.traceID(), std::nullopt);
}

TEST(NetworkingError, ReceivedDataAndResponseCanBeReplaced) {
    NetworkingError error(Category::invalidResponse);
    error.setReceivedData(QByteArray("body"));
    EXPECT_EQ(error.receivedData(), QByteArray("body"));
    error.setReceivedData(std::nullopt);
    EXPECT_EQ(error.receivedData(), std::nullopt);
}

TEST(NetworkingError, AnswersAsAStructuredError) {
    const NetworkingError error(Category::invalidStatusCode, {}, 429);
    const StructuredError<NetworkingErrorCategory> &structured = error;
    EXPECT_EQ(structured.category(), Category::invalidStatusCode);
    EXPECT_EQ(structured.code(), 429);
    EXPECT_EQ(structured.message(), std::nullopt);
    EXPECT_FALSE(structured.underlyingError());
}

TEST(NetworkingError, ConversionByKindOfFailure) {
    const std::pair<std::exception_ptr, Category> cases[] = {
        {std::make_exception_ptr(DecodingError(DecodingError::Kind::DataCorrupted, {}, QStringLiteral("bad"))),
         Category::decodingFailed},
        {std::make_exception_ptr(JSONEncodingError(QStringLiteral("nan"))), Category::encodingFailed},
        {std::make_exception_ptr(URLError(URLError::cancelled)), Category::requestFailed},
        {std::make_exception_ptr(std::runtime_error("other")), Category::unknownError},
        {std::make_exception_ptr(42), Category::unknownError},
    };
    for (const auto &[failure, category] : cases) {
        const NetworkingError converted = networkingError(failure);
        EXPECT_EQ(converted.category(), category);
        EXPECT_EQ(converted.underlyingError(), failure);
        EXPECT_EQ(converted.code(), std::nullopt);
        EXPECT_EQ(converted.message(), std::nullopt);
        EXPECT_EQ(converted.receivedData(), std::nullopt);
        EXPECT_EQ(converted.response(), nullptr);
    }
}

TEST(NetworkingError, ConversionPassesANetworkingErrorOnUnchanged) {
    const NetworkingError original(Category::emptyResponse, {}, 7, QStringLiteral("none"));
    const NetworkingError converted = networkingError(std::make_exception_ptr(original));
    EXPECT_EQ(converted.category(), Category::emptyResponse);
    EXPECT_EQ(converted.code(), 7);
    EXPECT_EQ(converted.message(), QStringLiteral("none"));
    EXPECT_FALSE(converted.underlyingError());
}
