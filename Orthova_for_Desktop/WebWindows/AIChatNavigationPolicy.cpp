#include "Orthova_for_Desktop/WebWindows/AIChatNavigationPolicy.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Orthova_for_Desktop/WebWindows/EditorNavigationPolicy.h"
#include "Platform/Configuration/ServiceAddress.h"

namespace Orthova {

namespace {
const Platform::Logger &chatNavigationLog() { return appLogger(u"AIChatViewController"); }

QString chatAbsoluteText(const QUrl &url) { return url.toString(QUrl::FullyEncoded); }
}  // namespace

AIChatAddresses AIChatAddresses::configured() {
    const Platform::Configuration &configuration = *Platform::Configuration::shared();
    AIChatAddresses addresses;
    addresses.aiChat =
        Platform::ServiceAddress::service(configuration, QStringLiteral("ai_chat_url"), QStringLiteral("/ai-chat/"));
    addresses.webBase = URL::webHostRoot();
    addresses.chatHost = addresses.aiChat.host();
    const QString hosts = configuration.value(QStringLiteral("ai_chat_pass_through_hosts"), QString());
    for (const QString &host : hosts.split(u',', Qt::SkipEmptyParts))
        if (const QString trimmed = host.trimmed(); !trimmed.isEmpty())
            addresses.passThroughHosts.append(trimmed);
    addresses.blockedFragments = configuredBlockedUrlFragments();
    return addresses;
}

bool isAllowedInAIChat(const QUrl &url, const AIChatAddresses &addresses) {
    static constexpr const char *function = "isAllowed(url:)";
    if (chatAbsoluteText(url) == chatAbsoluteText(addresses.webBase))
        return false;
    const QString host = url.host();
    if (host.isEmpty())
        return false;
    if (addresses.passThroughHosts.contains(host)) {
        chatNavigationLog().debug("💬 %s > redirecting via > host %s in %s", function, host, loggableUrl(url));
        return true;
    }
    if (host == addresses.chatHost)
        return containsAnyPathComponent(url, {QStringLiteral("unified-ai-chat"), QStringLiteral("ai-chat")});
    chatNavigationLog().error("💬 %s > external URL\n  host %{public}s\n  url %{public}s", function, host,
                              loggableUrl(url));
    return false;
}

AIChatNavigationDecision aiChatNavigationDecision(const QUrl &url, bool asksToDownload,
                                                  const AIChatAddresses &addresses) {
    static constexpr const char *function = "webView(_:decidePolicyFor:decisionHandler:)";
    if (asksToDownload)
        return AIChatNavigationDecision::download;
    if (url.isEmpty())
        return AIChatNavigationDecision::cancel;
    const QString scheme = url.scheme();
    if (scheme != u"http" && scheme != u"https")
        return AIChatNavigationDecision::cancel;
    const QString address = chatAbsoluteText(url);
    for (const QString &fragment : addresses.blockedFragments) {
        if (!fragment.isEmpty() && address.contains(fragment)) {
            chatNavigationLog().info("💬 %s > consent manager blocked", function);
            return AIChatNavigationDecision::cancel;
        }
    }
    if (address == chatAbsoluteText(addresses.webBase)) {
        chatNavigationLog().info("💬 %s > redirecting base URL to chat", function);
        return AIChatNavigationDecision::loadChat;
    }
    if (containsAnyPathComponent(url, {QStringLiteral("login")})) {
        chatNavigationLog().error("💬 %s > navigating to login > reloading with credentials", function);
        return AIChatNavigationDecision::reloadChat;
    }
    if (isAllowedInAIChat(url, addresses))
        return AIChatNavigationDecision::allow;
    chatNavigationLog().error("💬 %s > url %s is not allowed > opening browser", function, loggableUrl(url));
    return AIChatNavigationDecision::openInBrowser;
}

bool mayReceiveAIChatToken(const QUrl &mainFrameUrl, const AIChatAddresses &addresses) {
    if (mainFrameUrl.host().isEmpty() || mainFrameUrl.host() != addresses.chatHost)
        return false;
    if (mainFrameUrl.scheme() == u"https")
        return true;
    return mainFrameUrl.scheme() == u"http" && Platform::ServiceAddress::isLoopbackHost(mainFrameUrl.host());
}

}  // namespace Orthova
