#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <memory>

namespace LocalBackend {

class GrammarEngine;

// The utility, AI, mail-reply, quota, spam-check and geo-IP routes at the root. Language
// detection is real (CLD2); the AI tool corrects the text of a grammar-fix prompt with the
// checker (and grammar, when given: the checking routes' engine) and answers a free prompt
// with its last paragraph; translation and mail replies answer deterministically from the
// request, with no mark in their texts (the mail analysis finds the thread's own questions).
// Reads the configuration's "services" member:
// {"dailyAICommands": 100, "geoIpLanguages": [], "geoIpCountry": null}, every key optional.
// Throws DecodingError when that member is malformed.
void registerServiceRoutes(RouteTable &routes, const nlohmann::json &configuration,
                           std::shared_ptr<const GrammarEngine> grammar);

}  // namespace LocalBackend
