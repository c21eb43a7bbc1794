#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace Orthova {

// What the chat's web view does with a navigation.
enum class AIChatNavigationDecision {
    // The engine saves the target as a file.
    download,
    allow,
    cancel,
    // Cancel, and load the chat page in its place (the web host's root).
    loadChat,
    // Cancel, and load the chat page again, which signs it in (a login page).
    reloadChat,
    // Cancel, and open the address in the browser.
    openInBrowser
};

// The hosts and addresses the chat keeps to.
struct AIChatAddresses {
    QUrl aiChat;
    QUrl webBase;
    // The chat host: aiChat's host.
    QString chatHost;
    // Hosts whose pages may show in the chat (a sign-in provider, say).
    QStringList passThroughHosts;
    QStringList blockedFragments;

    // From the configuration: "ai_chat_url" (LocalBackend's "/ai-chat/" by default),
    // "ai_chat_pass_through_hosts" and "blocked_url_fragments" (comma-separated, none by
    // default), and the web host.
    static AIChatAddresses configured();
};

// Whether url may show in the chat: a pass-through host's page, or the chat host's pages
// under "ai-chat" or "unified-ai-chat"; never the web host's root. Logs what it refuses.
bool isAllowedInAIChat(const QUrl &url, const AIChatAddresses &addresses);

// The decision for a navigation of any frame to url; asksToDownload when the page asked for a
// download.
AIChatNavigationDecision aiChatNavigationDecision(const QUrl &url, bool asksToDownload,
                                                  const AIChatAddresses &addresses);

// Whether a page at mainFrameUrl may be handed the account's token: the chat host itself,
// over https, or over http on this machine.
bool mayReceiveAIChatToken(const QUrl &mainFrameUrl, const AIChatAddresses &addresses);

}  // namespace Orthova
