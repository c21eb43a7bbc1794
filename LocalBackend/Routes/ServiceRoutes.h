#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// The utility, AI, mail-reply, quota, spam-check and geo-IP routes at the root. Language
// detection is real (CLD2); translation, the AI tool and mail replies answer deterministically
// from the request, marked "[local]". Reads the configuration's "services" member:
// {"dailyAICommands": 100, "geoIpLanguages": [], "geoIpCountry": null}, every key optional.
// Throws DecodingError when that member is malformed.
void registerServiceRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
