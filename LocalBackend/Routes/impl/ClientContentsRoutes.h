#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// GET "api/kestrum/apps/MacOSApp/client-contents", answered by its "kestrumContents" query:
// - "Version": {"data": {"Version": {"content": {"remoteConfig": <the configuration's
//   "versionContents">}}}}, by default minimum "0.0.0", macOS "0.0.0", no force: never prompts;
// - anything else: {"data": {"TermsUpdateJuly2026": {"content": {"remoteConfig": <the window>}}}},
//   the window being the configuration's "clientContents" member ({"noticeStartDate",
//   "noticeEndDate"}), by default both 2026-07-21T00:00:00Z: a window that decodes and never shows.
void registerClientContentsRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
