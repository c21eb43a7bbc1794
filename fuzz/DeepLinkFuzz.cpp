// An "orthova://" link handed to the program from outside (the browser, another program).
#include "Orthova_for_Desktop/AppDelegate/DeepLinkRoute.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "fuzz/FuzzSupport.h"

#include <QUrl>

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QUrl url(Fuzz::text(data, size));
    const DeepLinkRoute route = deepLinkRoute(url);
    const bool ours = url.scheme() == QLatin1String(deepLinkScheme);
    Fuzz::check((route.kind == DeepLinkRoute::Kind::unsupportedScheme) == !ours, "only our scheme is routed");
    if (route.kind == DeepLinkRoute::Kind::settings) {
        const bool named = route.path == u"/languages" || route.path == u"/apps";
        Fuzz::check(named || route.tab == SettingsTab::general, "other settings paths open the general tab");
    }
    if (route.kind != DeepLinkRoute::Kind::editor)
        Fuzz::check(route.text.isEmpty(), "only editor links carry a text");
    else
        Fuzz::check(route.text == queryParameters(url).value_or(QMap<QString, QString>()).value(QStringLiteral("text")),
                    "the editor's text is the query's text item");
    return 0;
}
