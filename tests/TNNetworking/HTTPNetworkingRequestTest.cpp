#include "TNNetworking/EmptyResponse.h"
#include "TNNetworking/HTTPNetworking.h"
#include "TNNetworking/JSONEncodingError.h"

#include <gtest/gtest.h>

#include <limits>

using namespace TNNetworking;
using namespace Platform;

namespace {
HTTPNetworking client(const char *baseURL) { return HTTPNetworking(QUrl(QString::fromLatin1(baseURL))); }

struct Unencodable {};
void to_json(nlohmann::json &, const Unencodable &) { throw std::runtime_error("cannot encode"); }
}  // namespace

TEST(HTTPMethod, RawValuesAreExactAndInOrder) {
    QStringList texts;
    for (HTTPMethod method : HTTPMethod::allCases()) {
        texts << method.rawValue();
        EXPECT_EQ(HTTPMethod::fromRawValue(method.rawValue()), method);
    }
    EXPECT_EQ(texts, (QStringList{"GET", "POST", "PUT", "PATCH", "DELETE", "HEAD", "OPTIONS"}));
    EXPECT_EQ(HTTPMethod::fromRawValue(u"patch"), std::nullopt);
    EXPECT_EQ(HTTPMethod::fromRawValue(u" GET"), std::nullopt);
}

TEST(EmptyResponse, AnyJSONDocumentDecodesButNoDocumentDoesNot) {
    for (const char *body : {"{}", "[1,2]", "3", "\"x\"", "null", "{\"a\":{\"b\":[]}}"})
        EXPECT_NO_THROW(decodeJSON<EmptyResponse>(QByteArray(body))) << body;
    for (const char *body : {"", " ", "{", "<html>"})
        EXPECT_THROW(decodeJSON<EmptyResponse>(QByteArray(body)), DecodingError) << body;
}

TEST(MakeRequest, PathIsAppendedUnderTheBaseURL) {
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"https://h/", "api/utils/detect-language", "https://h/api/utils/detect-language"},
        {"https://h/root", "api/x/", "https://h/root/api/x/"},
        {"https://h:8443/v2/", "a b/c?d#e", "https://h:8443/v2/a%20b/c%3Fd%23e"},
        {"http://localhost:8081", "api/x", "http://localhost:8081/api/x"},
    };
    for (const auto &[base, path, expected] : cases) {
        const URLRequest request =
            client(base).makeRequest(QString::fromLatin1(path), HTTPMethod::get, std::nullopt, std::nullopt);
        EXPECT_EQ(request.url.toEncoded(), QByteArray(expected));
        EXPECT_EQ(request.httpMethod, QStringLiteral("GET"));
        EXPECT_EQ(request.timeoutInterval, std::chrono::seconds(60));
        EXPECT_TRUE(request.allHTTPHeaderFields.empty());
        EXPECT_FALSE(request.httpBody);
    }
}

TEST(MakeRequest, JSONBodyAndItsContentType) {
    auto api = client("https://h/");
    const nlohmann::json body{{"text", "hi"}};
    const URLRequest post =
        api.makeRequest(QStringLiteral("p"), HTTPMethod::post,
                        HTTPHeaderFields{{QStringLiteral("tn-product"), QStringLiteral("PARAPHRASER")}}, body);
    EXPECT_EQ(post.httpBody, QByteArray(R"({"text":"hi"})"));
    EXPECT_EQ(post.allHTTPHeaderFields,
              (HTTPHeaderFields{{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
                                {QStringLiteral("tn-product"), QStringLiteral("PARAPHRASER")}}));

    const URLRequest own =
        api.makeRequest(QStringLiteral("p"), HTTPMethod::patch,
                        HTTPHeaderFields{{QStringLiteral("Content-Type"), QStringLiteral("text/x")}}, body);
    EXPECT_EQ(own.value(QStringLiteral("content-type")), QStringLiteral("text/x"));

    const URLRequest get = api.makeRequest(QStringLiteral("p"), HTTPMethod::get, std::nullopt, body);
    EXPECT_EQ(get.httpBody, QByteArray(R"({"text":"hi"})"));
    EXPECT_TRUE(get.allHTTPHeaderFields.empty());
}

TEST(MakeRequest, BodiesThatCannotBeEncodedFailWithEncodingFailed) {
    auto api = client("https://h/");
    const auto expectEncodingFailure = [](const std::function<void()> &make) {
        try {
            make();
            ADD_FAILURE() << "no failure";
        } catch (const NetworkingError &error) {
            EXPECT_EQ(error.category(), NetworkingError::Category::encodingFailed);
            EXPECT_EQ(error.message(), QStringLiteral("Encoding request parameters failed"));
            EXPECT_TRUE(error.underlyingError());
            EXPECT_EQ(error.code(), std::nullopt);
        }
    };
    expectEncodingFailure([&] {
        api.makeRequest(QStringLiteral("p"), HTTPMethod::post, std::nullopt,
                        nlohmann::json{{"n", std::numeric_limits<double>::quiet_NaN()}});
    });
    expectEncodingFailure([&] {
        api.makeRequest(QStringLiteral("p"), HTTPMethod::post, std::nullopt, nlohmann::json("\xff invalid UTF-8"));
    });
    expectEncodingFailure([&] { api.makeRequest(QStringLiteral("p"), HTTPMethod::post, std::nullopt, Unencodable{}); });
}
