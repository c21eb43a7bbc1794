#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "Orthova_for_Desktop/WebWindows/EditorAddresses.h"

#include <gtest/gtest.h>

using namespace Orthova;

TEST(AutoLoginURL, EncodesTokenAndUserNameSoThatTheyReadBackUnchanged) {
    const QUrl base(QStringLiteral("https://web.example.com/"));
    struct Case {
        const char *token;
        const char *username;
        const char *query;
    };
    const Case cases[] = {
        {"abc", "me@example.com", "addon_token=abc&email=me@example.com"},
        {"a+b/c=", "a+b@c", "addon_token=a%2Bb/c%3D&email=a%2Bb@c"},
        {"t&x=1", "a&b@c", "addon_token=t%26x%3D1&email=a%26b@c"},
        {"%41", "a%41b@c", "addon_token=%2541&email=a%2541b@c"},
        {"sp ace", "é@c", "addon_token=sp%20ace&email=%C3%A9@c"},
    };
    for (const Case &example : cases) {
        const QString token = QString::fromUtf8(example.token);
        const QString username = QString::fromUtf8(example.username);
        const std::optional<QUrl> url = editorAutoLoginUrl(base, username, token);
        ASSERT_TRUE(url) << example.token;
        EXPECT_EQ(url->toString(QUrl::FullyEncoded),
                  QStringLiteral("https://web.example.com/webextension/login?") + QString::fromLatin1(example.query));
        // What a server reads: the query decoded, "+" not as a blank.
        const auto query = queryParameters(*url);
        ASSERT_TRUE(query);
        EXPECT_EQ(query->value(QStringLiteral("addon_token")), token);
        EXPECT_EQ(query->value(QStringLiteral("email")), username);
    }
}

TEST(AutoLoginURL, KeepsTheRootsPortAndAddsTheTemporaryTextLast) {
    const std::optional<QUrl> url = editorAutoLoginUrl(QUrl(QStringLiteral("http://127.0.0.1:8081/")),
                                                       QStringLiteral("u"), QStringLiteral("t"), QStringLiteral("9"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(),
              QStringLiteral("http://127.0.0.1:8081/webextension/login?addon_token=t&email=u&temp_text_id=9"));
}

TEST(AutoLoginURL, ABaseWithoutHostGivesNothing) {
    for (const char *base : {"", "not an address", "file:///tmp/"})
        EXPECT_EQ(editorAutoLoginUrl(QUrl(QString::fromLatin1(base)), QStringLiteral("u"), QStringLiteral("t")),
                  std::nullopt)
            << base;
}

TEST(AutoLoginURL, PagesAreTheRootPlusTheirPath) {
    EXPECT_EQ(
        editorPageUrl(QUrl(QStringLiteral("https://web.example.com/")), QStringLiteral("editor/settings/account")),
        QUrl(QStringLiteral("https://web.example.com/editor/settings/account")));
    EXPECT_EQ(editorPageUrl(QUrl(QStringLiteral("http://127.0.0.1:8081")), QStringLiteral("user-login")),
              QUrl(QStringLiteral("http://127.0.0.1:8081/user-login")));
}
