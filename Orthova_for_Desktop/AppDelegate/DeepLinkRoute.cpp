#include "Orthova_for_Desktop/AppDelegate/DeepLinkRoute.h"

#include "Orthova_for_Desktop/Utilities/URLExtensions.h"

namespace Orthova {

namespace {
// Settings paths compare exactly: "/languages/" is not the languages tab.
SettingsTab deepLinkRouteTab(const QString &path) {
    if (path == u"/languages")
        return SettingsTab::languages;
    if (path == u"/apps")
        return SettingsTab::apps;
    return SettingsTab::general;
}
}  // namespace

DeepLinkRoute deepLinkRoute(const QUrl &url) {
    DeepLinkRoute route;
    route.scheme = url.scheme();
    if (route.scheme != QLatin1String(deepLinkScheme))
        return route;
    route.host = url.host();
    route.path = url.path();
    if (route.host == u"login") {
        route.kind = DeepLinkRoute::Kind::login;
    } else if (route.host == u"settings") {
        route.kind = DeepLinkRoute::Kind::settings;
        route.tab = deepLinkRouteTab(route.path);
    } else if (route.host == u"editor") {
        route.kind = DeepLinkRoute::Kind::editor;
        route.text = queryParameters(url).value_or(QMap<QString, QString>()).value(QStringLiteral("text"));
    } else {
        route.kind = DeepLinkRoute::Kind::unspecificHost;
    }
    return route;
}

}  // namespace Orthova
