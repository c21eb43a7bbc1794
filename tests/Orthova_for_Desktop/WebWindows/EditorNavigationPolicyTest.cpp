#include "Orthova_for_Desktop/WebWindows/EditorNavigationPolicy.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

const char *editorNavigationName(EditorNavigationDecision decision) {
    switch (decision) {
    case EditorNavigationDecision::allow:
        return "allow";
    case EditorNavigationDecision::cancel:
        return "cancel";
    case EditorNavigationDecision::loadEditor:
        return "loadEditor";
    case EditorNavigationDecision::refreshSession:
        return "refreshSession";
    case EditorNavigationDecision::openInBrowser:
        return "openInBrowser";
    }
    return "?";
}

}  // namespace

TEST(EditorNavigationPolicy, DecidesEveryKindOfAddress) {
    const QUrl base(QStringLiteral("https://web.example.com/"));
    const QStringList blocked{QStringLiteral("consent.cdn.example"), QStringLiteral("tags.example")};
    const QUrl editor(QStringLiteral("https://web.example.com/editor"));
    const QUrl login(QStringLiteral("https://web.example.com/user-login"));
    struct Case {
        const char *url;
        QUrl current;
        EditorNavigationDecision decision;
    };
    const Case cases[] = {
        {"https://web.example.com/", editor, EditorNavigationDecision::loadEditor},
        {"https://web.example.com/editor/x", editor, EditorNavigationDecision::allow},
        {"https://web.example.com/editor/settings/account", {}, EditorNavigationDecision::allow},
        {"https://web.example.com/team-style-guide", editor, EditorNavigationDecision::allow},
        {"https://web.example.com/editor/social/x", editor, EditorNavigationDecision::openInBrowser},
        {"https://web.example.com/pricing", editor, EditorNavigationDecision::openInBrowser},
        // Components compare exactly.
        {"https://web.example.com/editors", editor, EditorNavigationDecision::openInBrowser},
        {"https://web.example.com/user-login?next=1", editor, EditorNavigationDecision::refreshSession},
        {"https://web.example.com/user-login", {}, EditorNavigationDecision::refreshSession},
        {"https://web.example.com/user-login", login, EditorNavigationDecision::allow},
        {"https://web.example.com/register", login, EditorNavigationDecision::allow},
        {"http://web.example.com/editor", editor, EditorNavigationDecision::openInBrowser},
        {"https://other.example.org/editor", editor, EditorNavigationDecision::openInBrowser},
        {"https://web.example.com/editor?u=https://tags.example/x", editor, EditorNavigationDecision::cancel},
        {"https://consent.cdn.example/frame.html", editor, EditorNavigationDecision::cancel},
        {"mailto:me@example.com", editor, EditorNavigationDecision::cancel},
        {"about:blank", editor, EditorNavigationDecision::cancel},
        {"javascript:alert(1)", editor, EditorNavigationDecision::cancel},
        {"", editor, EditorNavigationDecision::cancel},
        // A frame of a foreign host inside the editor.
        {"https://ads.example.net/frame", editor, EditorNavigationDecision::openInBrowser},
    };
    for (const Case &example : cases) {
        const QUrl url(QString::fromLatin1(example.url));
        EXPECT_STREQ(editorNavigationName(editorNavigationDecision(url, example.current, base, blocked)),
                     editorNavigationName(example.decision))
            << example.url << " from " << example.current.toString().toStdString();
    }
}

TEST(EditorNavigationPolicy, IsAllowedRefusesTheRootAndOtherHosts) {
    const QUrl base(QStringLiteral("http://127.0.0.1:8081/"));
    EXPECT_FALSE(isAllowedInEditor(base, base));
    EXPECT_TRUE(isAllowedInEditor(QUrl(QStringLiteral("http://127.0.0.1:8081/editor")), base));
    EXPECT_FALSE(isAllowedInEditor(QUrl(QStringLiteral("http://localhost:8081/editor")), base));
    EXPECT_FALSE(isAllowedInEditor(QUrl(QStringLiteral("http://127.0.0.1:8082/editor")), base));
}

TEST(EditorNavigationPolicy, LoggedAddressesLoseTheirQuery) {
    EXPECT_EQ(loggableUrl(QUrl(QStringLiteral("https://u:p@web.example.com/webextension/login?addon_token=t#f"))),
              QStringLiteral("https://web.example.com/webextension/login"));
}
