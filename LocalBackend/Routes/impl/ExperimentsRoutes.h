#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// GET "worker/abtest-experiments-info": {"abExperimentsInfo": <the configuration's
// "experiments" member>}, by default one example experiment with a minimum version. A request
// without an "abIDV2" cookie is given one: "Set-Cookie: abIDV2=<random positive integer>;
// Path=/". Throws DecodingError when "experiments" is not an object of objects.
void registerExperimentsRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
