#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// The update feed and its packages, from the folder of the configuration's "updates" member
// ({"folder": <path>}): GET "updates/feed.json" answers the folder's feed.json, and every
// "*.tar.gz" the folder held at start is served at "updates/<file name>". Without a folder, or
// without its feed.json, the feed is empty: {"items":[]}.
void registerUpdateRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
