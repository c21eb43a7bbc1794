#include "LocalBackend/Routes/ClientContentsRoutes.h"

#include "Platform/Json/JsonReader.h"

using namespace Platform;

namespace LocalBackend {

namespace {
nlohmann::json noticeWindow(const nlohmann::json &configuration) {
    const nlohmann::json closed = {{"noticeStartDate", "2026-07-21T00:00:00Z"},
                                   {"noticeEndDate", "2026-07-21T00:00:00Z"}};
    if (configuration.is_null())
        return closed;
    const std::optional<JsonReader> window =
        JsonReader(configuration).object().optional(QStringLiteral("clientContents"));
    return window ? window->object().json() : closed;
}
}  // namespace

void registerClientContentsRoutes(RouteTable &routes, const nlohmann::json &configuration) {
    routes.get(
        "/api/kestrum/apps/MacOSApp/client-contents", [window = noticeWindow(configuration)](const RouteRequest &) {
            return RouteReply{200, {{"data", {{"TermsUpdateJuly2026", {{"content", {{"remoteConfig", window}}}}}}}}};
        });
}

}  // namespace LocalBackend
