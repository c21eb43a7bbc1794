#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// The checking routes under /v2/: health, check, subscription, rephrase and ai-command.
// Reads the configuration's "accounts" member, the token table (Accounts.h)
// [{"userName": "", "token": "", "premium": false, "userId": 1}]: with one, a request whose bearer token is
// not in it is refused (401). Every POST must send JSON (415 otherwise). The "grammar" member
// ({"enabled": true, "harperFolder": "<folder>"}) chooses English grammar, which starts
// loading here. Throws DecodingError when a member is malformed.
void registerCheckingRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
