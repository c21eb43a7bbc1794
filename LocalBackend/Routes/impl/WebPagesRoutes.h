#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// Small HTML pages marked "local stand-in" at every path of the product's web site, help
// centre, support desk and extension stores that the program opens in the browser, so that
// every link works offline. "/" and the editor's pages are not among them.
//
// GET "/app-login/desktop" stands in for the web login: one "orthova://login" link per entry of
// the configuration's "accounts" table; without a table (where any token passes) one link for
// a local account. Each link carries back the program's one-time "state" item of the request,
// as the web login does, so that the program honours it. It shows the tokens of the table, which
// is why the server listens on the loopback only.
void registerWebPagesRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
