#include "TNNetworking/RequestCacheKeyGenerator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace TNNetworking;
using namespace Platform;

namespace {
URLRequest request(const QString &method, const QByteArray &body = {}, const HTTPHeaderFields &headers = {}) {
    URLRequest result(QUrl(QStringLiteral("https://h/p")));
    result.httpMethod = method;
    for (const auto &[name, value] : headers)
        result.setValue(value, name);
    if (!body.isNull())
        result.httpBody = body;
    return result;
}

QString cacheKey(const URLRequest &request) { return RequestCacheKeyGenerator::key(request); }

std::string canonical(const char *json) {
    return RequestCacheKeyGenerator::canonicalJSONString(nlohmann::json::parse(json)).value();
}

const HTTPHeaderFields postHeaders{
    {QStringLiteral("Accept"), QStringLiteral("text/plain")},
    {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
    {QStringLiteral("platform-type"), QStringLiteral("x")},
};
const QByteArray postBody = R"({"b":1, "a":[true,null,"x\ty"]})";
}  // namespace

TEST(RequestCacheKey, KnownVectors) {
    EXPECT_EQ(cacheKey(request(QStringLiteral("GET"))),
              QStringLiteral("2fa60a90723dd5fa4759d8be80df1d4f61281ea38849b4318e7e4f8c36281752"));
    EXPECT_EQ(cacheKey(request(QStringLiteral("POST"), postBody, postHeaders)),
              QStringLiteral("85292d23f3f9091f254b0a56887776403ffe064ad8a0de9b3c10802c2cc0ea1b"));
}

TEST(RequestCacheKey, MemberOrderWhitespaceAndOtherHeadersKeepTheKey) {
    const QString original = cacheKey(request(QStringLiteral("POST"), postBody, postHeaders));
    HTTPHeaderFields otherPlatform = postHeaders;
    otherPlatform[QStringLiteral("platform-type")] = QStringLiteral("desktop-active");
    otherPlatform[QStringLiteral("useridtoken")] = QStringLiteral("secret");
    EXPECT_EQ(cacheKey(request(QStringLiteral("POST"), "{ \"a\" : [ true , null , \"x\\ty\" ] ,\n\"b\" : 1 }",
                               otherPlatform)),
              original);
}

TEST(RequestCacheKey, SelectedHeadersChangeTheKeyInExactCaseOnly) {
    const QString original = cacheKey(request(QStringLiteral("POST"), postBody, postHeaders));
    HTTPHeaderFields otherAccept = postHeaders;
    otherAccept[QStringLiteral("Accept")] = QStringLiteral("application/json");
    EXPECT_NE(cacheKey(request(QStringLiteral("POST"), postBody, otherAccept)), original);

    const QString get = cacheKey(request(QStringLiteral("GET")));
    EXPECT_NE(cacheKey(request(QStringLiteral("GET"), {}, {{QStringLiteral("premium"), QStringLiteral("true")}})), get);
    EXPECT_EQ(cacheKey(request(QStringLiteral("GET"), {}, {{QStringLiteral("content-type"), QStringLiteral("x")}})),
              get);
}

TEST(RequestCacheKey, BodiesEnterAsCanonicalJSONOrHex) {
    // Each expected key is SHA-256 of "POST", U+001F, "https://h/p", U+001F and the body's part.
    const std::pair<QByteArray, const char *> cases[] = {
        {"abc", "a94358ec9f8d916a1ead6ae6ca3c068261f9041f4337d4e4953fcb21c4d466ae"},      // 616263
        {"null", "0604d598d7f4c03b46e4d0bec9acb6c10c55ea1d3b23d42b306eb51b079e29ac"},     // null
        {" \"x\" ", "e7bfdbd521df923b13ecb8d59cf8c9dce251a4b05d7b05b1e50cdbf0adad2046"},  // "x"
    };
    for (const auto &[body, expected] : cases)
        EXPECT_EQ(cacheKey(request(QStringLiteral("POST"), body)), QString::fromLatin1(expected)) << body.constData();
    EXPECT_EQ(cacheKey(request(QStringLiteral("GET"), "")), cacheKey(request(QStringLiteral("GET"))));
}

TEST(RequestCacheKey, AllThreeHeadersInCodePointOrder) {
    const HTTPHeaderFields headers{{QStringLiteral("premium"), QStringLiteral("true")},
                                   {QStringLiteral("Content-Type"), QStringLiteral("c")},
                                   {QStringLiteral("Accept"), QStringLiteral("a")}};
    // SHA-256 of GET, the URL, Accept, a, Content-Type, c, premium, true.
    EXPECT_EQ(cacheKey(request(QStringLiteral("GET"), {}, headers)),
              QStringLiteral("f50368ef90ee36384c5f6f337868854a49990a6e35bcb7934f291ab38f2a469e"));
}

TEST(RequestCacheKey, CanonicalJSON) {
    const std::pair<const char *, const char *> cases[] = {
        {R"({"b":{"z":1,"y":[{"d":2,"c":3}]},"a":{}})", R"({"a":{},"b":{"y":[{"c":3,"d":2}],"z":1}})"},
        {"[]", "[]"},
        {R"({"é":1,"z":2,"Z":3})", R"({"Z":3,"z":2,"é":1})"},
        {"[-7, 42, 1.5, 1e-7, 0.1, 2.0, 18446744073709551615, 1e20]",
         "[-7,42,1.5,1e-07,0.1,2,18446744073709551615,1e+20]"},
        {"[true,false,null]", "[true,false,null]"},
    };
    for (const auto &[json, expected] : cases)
        EXPECT_EQ(canonical(json), expected) << json;
}

TEST(RequestCacheKey, EscapingReplacesOnlyTheFiveLoneCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"tab\there \"quoted\" back\\slash", "tab\\there \\\"quoted\\\" back\\\\slash"},
        {"line\nfeed and lone\rreturn", "line\\nfeed and lone\\rreturn"},
        {"crlf\r\nstays", "crlf\r\nstays"},
        {"\"\xcc\x81 quote with combining acute", "\"\xcc\x81 quote with combining acute"},
        {"bell\x07 and \x01 and Grüße", "bell\x07 and \x01 and Grüße"},
        {"é\"é and \\\xcc\x81", "é\\\"é and \\\xcc\x81"},
        {"tab\t\xcc\x81 before a mark", "tab\\t\xcc\x81 before a mark"},
        {"\r\n\r\r\n\n", "\r\n\\r\r\n\\n"},
        {"", ""},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(RequestCacheKeyGenerator::escapedJSONString(text), expected);
}

TEST(RequestCacheKey, HexString) {
    EXPECT_EQ(RequestCacheKeyGenerator::hexString(QByteArray::fromRawData("\x00\x0f\xa0\xff", 4)),
              QStringLiteral("000fa0ff"));
    EXPECT_EQ(RequestCacheKeyGenerator::hexString({}), QString());
}
