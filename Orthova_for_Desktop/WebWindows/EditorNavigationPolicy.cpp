#include "Orthova_for_Desktop/WebWindows/EditorNavigationPolicy.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "Platform/Configuration/Configuration.h"

namespace Orthova {

namespace {
const Platform::Logger &editorNavigationLog() { return appLogger(u"EditorViewController"); }

QString absoluteText(const QUrl &url) { return url.toString(QUrl::FullyEncoded); }

const QStringList &editorPathComponents() {
    static const QStringList components{
        QStringLiteral("editor"),           QStringLiteral("user-login"), QStringLiteral("login"),
        QStringLiteral("logout"),           QStringLiteral("register"),   QStringLiteral("team-dictionary"),
        QStringLiteral("team-style-guide"),
    };
    return components;
}
}  // namespace

bool isAllowedInEditor(const QUrl &url, const QUrl &webBase) {
    const QString address = absoluteText(url);
    const QString base = absoluteText(webBase);
    if (address == base)
        return false;
    if (address.startsWith(base)) {
        if (url.path().contains(QStringLiteral("/editor/social/")))
            return false;
        return containsAnyPathComponent(url, editorPathComponents());
    }
    editorNavigationLog().error("📝 %s > external URLs are not allowed > %s", "isAllowed(url:)", loggableUrl(url));
    return false;
}

EditorNavigationDecision editorNavigationDecision(const QUrl &url, const QUrl &currentUrl, const QUrl &webBase,
                                                  const QStringList &blockedFragments) {
    if (url.isEmpty())
        return EditorNavigationDecision::cancel;
    const QString scheme = url.scheme();
    if (scheme != u"http" && scheme != u"https")
        return EditorNavigationDecision::cancel;
    const QString address = absoluteText(url);
    for (const QString &fragment : blockedFragments) {
        if (!fragment.isEmpty() && address.contains(fragment)) {
            editorNavigationLog().info("📝 %s > blocked request to %s", "webView(_:decidePolicyFor:)", loggableUrl(url));
            return EditorNavigationDecision::cancel;
        }
    }
    if (address == absoluteText(webBase))
        return EditorNavigationDecision::loadEditor;
    const QStringList login{QStringLiteral("user-login")};
    const bool showsLogin = !currentUrl.isEmpty() && containsAnyPathComponent(currentUrl, login);
    if (!showsLogin && containsAnyPathComponent(url, login))
        return EditorNavigationDecision::refreshSession;
    if (isAllowedInEditor(url, webBase))
        return EditorNavigationDecision::allow;
    return EditorNavigationDecision::openInBrowser;
}

QStringList configuredBlockedUrlFragments() {
    const QString configured = Platform::Configuration::shared()->value(QStringLiteral("blocked_url_fragments"), {});
    QStringList fragments;
    for (const QString &fragment : configured.split(u',', Qt::SkipEmptyParts)) {
        if (const QString trimmed = fragment.trimmed(); !trimmed.isEmpty())
            fragments.append(trimmed);
    }
    return fragments;
}

QString loggableUrl(const QUrl &url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

}  // namespace Orthova
