#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// GET "api/kestrum/apps/MacOSApp/client-contents": {"data": {"TermsUpdateJuly2026": {"content":
// {"remoteConfig": <the window>}}}}, the window being the configuration's "clientContents"
// member ({"noticeStartDate", "noticeEndDate"}), by default both 2026-07-21T00:00:00Z: a window
// that decodes and never shows. The "kestrumContents" query is not looked at.
void registerClientContentsRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
