#include "LocalBackend/Routes/impl/ClientContentsRoutes.h"

#include "Platform/Json/JsonReader.h"

using namespace Platform;

namespace LocalBackend {

namespace {
// The configuration's object member of that name, or the fallback.
nlohmann::json clientContentsMember(const nlohmann::json &configuration, const QString &name, nlohmann::json fallback) {
    if (configuration.is_null())
        return fallback;
    const std::optional<JsonReader> member = JsonReader(configuration).object().optional(name);
    return member ? member->object().json() : fallback;
}

nlohmann::json clientContentsAnswer(const std::string &key, const nlohmann::json &remoteConfig) {
    return {{"data", {{key, {{"content", {{"remoteConfig", remoteConfig}}}}}}}};
}
}  // namespace

void registerClientContentsRoutes(RouteTable &routes, const nlohmann::json &configuration) {
    const nlohmann::json window =
        clientContentsMember(configuration, QStringLiteral("clientContents"),
                             {{"noticeStartDate", "2026-07-21T00:00:00Z"}, {"noticeEndDate", "2026-07-21T00:00:00Z"}});
    const nlohmann::json version =
        clientContentsMember(configuration, QStringLiteral("versionContents"),
                             {{"minimumSupportedAppVersion", "0.0.0"}, {"macOSVersion", "0.0.0"}, {"force", false}});
    routes.get("/api/kestrum/apps/MacOSApp/client-contents", [window, version](const RouteRequest &request) {
        if (request.queryValue("kestrumContents") == "Version")
            return RouteReply{200, clientContentsAnswer("Version", version)};
        return RouteReply{200, clientContentsAnswer("TermsUpdateJuly2026", window)};
    });
}

}  // namespace LocalBackend
