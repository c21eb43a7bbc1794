#include "Orthova_for_Desktop/WebWindows/AIChatNavigationPolicy.h"

#include <gtest/gtest.h>

using namespace Orthova;

namespace {

using Decision = AIChatNavigationDecision;

AIChatAddresses chatPolicyAddresses() {
    return {.aiChat = QUrl(QStringLiteral("https://chat.example.com/ai-chat/")),
            .webBase = QUrl(QStringLiteral("https://web.example.com/")),
            .chatHost = QStringLiteral("chat.example.com"),
            .passThroughHosts = {QStringLiteral("auth.example.net")},
            .blockedFragments = {QStringLiteral("consent-manager")}};
}

TEST(AIChatNavigationPolicy, EachNavigationGetsTheFirstDecisionThatFits) {
    struct Case {
        const char *url;
        bool asksToDownload;
        Decision expected;
    };
    const Case cases[] = {
        {"https://chat.example.com/ai-chat/file.pdf", true, Decision::download},
        {"", false, Decision::cancel},
        {"file:///etc/passwd", false, Decision::cancel},
        {"javascript:alert(1)", false, Decision::cancel},
        {"https://chat.example.com/ai-chat/consent-manager.js", false, Decision::cancel},
        {"https://web.example.com/", false, Decision::loadChat},
        {"https://chat.example.com/login?next=chat", false, Decision::reloadChat},
        {"https://chat.example.com/ai-chat/", false, Decision::allow},
        {"https://chat.example.com/unified-ai-chat/thread/7", false, Decision::allow},
        {"https://auth.example.net/authorize", false, Decision::allow},
        {"https://chat.example.com/pricing", false, Decision::openInBrowser},
        {"https://web.example.com/ai-chat/", false, Decision::openInBrowser},
        {"https://elsewhere.example.org/ai-chat/", false, Decision::openInBrowser},
    };
    for (const Case &example : cases) {
        SCOPED_TRACE(example.url);
        EXPECT_EQ(aiChatNavigationDecision(QUrl(QString::fromUtf8(example.url)), example.asksToDownload,
                                           chatPolicyAddresses()),
                  example.expected);
    }
}

TEST(AIChatNavigationPolicy, TheTokenGoesOnlyToTheChatHostOverASafeScheme) {
    AIChatAddresses local = chatPolicyAddresses();
    local.chatHost = QStringLiteral("localhost");
    const std::tuple<const char *, const AIChatAddresses, bool> rows[] = {
        {"https://chat.example.com/ai-chat/", chatPolicyAddresses(), true},
        {"http://chat.example.com/ai-chat/", chatPolicyAddresses(), false},
        {"https://auth.example.net/ai-chat/", chatPolicyAddresses(), false},
        {"http://localhost:8081/ai-chat/", local, true},
        {"about:blank", chatPolicyAddresses(), false},
    };
    for (const auto &[url, addresses, expected] : rows) {
        SCOPED_TRACE(url);
        EXPECT_EQ(mayReceiveAIChatToken(QUrl(QString::fromUtf8(url)), addresses), expected);
    }
}

TEST(AIChatNavigationPolicy, TheChatDefaultsToLocalBackendsPageOnTheChatHost) {
    const AIChatAddresses configured = AIChatAddresses::configured();
    EXPECT_EQ(configured.aiChat.path(), QStringLiteral("/ai-chat/"));
    EXPECT_EQ(configured.chatHost, configured.aiChat.host());
    EXPECT_NE(configured.aiChat, configured.webBase);
    EXPECT_TRUE(configured.passThroughHosts.isEmpty());
    EXPECT_TRUE(isAllowedInAIChat(configured.aiChat, configured));
}

}  // namespace
