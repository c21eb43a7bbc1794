#include "Orthova_for_Desktop/API/API.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

QString text(const std::optional<QUrl> &url) {
    return url ? url->toString(QUrl::FullyEncoded) : QStringLiteral("(none)");
}

}  // namespace

TEST(MakeURL, KeepsSchemeHostPortAndPathOnly) {
    const std::pair<QString, QString> cases[] = {
        {"https://example.com/webextension/init", "https://example.com/webextension/init"},
        {"https://user:secret@example.com/a/b?q=1#part", "https://example.com/a/b"},
        {"http://localhost:8081/webextension/init?x=y", "http://localhost:8081/webextension/init"},
        {"http://127.0.0.1:8081", "http://127.0.0.1:8081"},
        {"https://example.com/a%20b/c", "https://example.com/a%20b/c"},
        {"https://example.com/a+b", "https://example.com/a%2Bb"},
    };
    for (const auto &[given, expected] : cases)
        EXPECT_EQ(text(makeURL(given)), expected) << given.toStdString();
}

TEST(MakeURL, ParametersBecomeTheQueryWithPlusEncoded) {
    EXPECT_EQ(text(makeURL("https://example.com/p?old=1", QVariantMap{{"q", "a+b"}})), "https://example.com/p?q=a%2Bb");
    EXPECT_EQ(text(makeURL("https://example.com/p", QVariantMap{{"n", 42}, {"s", "x y"}})),
              "https://example.com/p?n=42&s=x%20y");
    EXPECT_EQ(text(makeURL("https://example.com/p", QVariantMap{{"v", "a%41b%"}})),
              "https://example.com/p?v=a%2541b%25");
    EXPECT_EQ(text(makeURL("https://example.com/p?old=1", QVariantMap{})), "https://example.com/p");
}

TEST(MakeURL, TextThatIsNoAddressGivesNothing) {
    for (const char *given : {"", "http://exa mple.com/", "http://[::1/"})
        EXPECT_EQ(makeURL(QString::fromLatin1(given)), std::nullopt) << given;
}
