#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

namespace LocalBackend {

// The paraphrasing core's route at the root, POST api/paraphraser/rephrase: a deterministic
// rewrite of one text (the checker's corrections; for "formal" English contractions written
// out too), answered as {"beam", "flippedBeam": null, "origin": "local"}. The body is read
// strictly (400 for a mode the core does not know), a bearer token must be in the
// configuration's "accounts" table when there is one (401), and a text over 100000 UTF-16
// units is refused (413). Throws DecodingError when the table is malformed.
void registerParaphraserRoutes(RouteTable &routes, const nlohmann::json &configuration);

}  // namespace LocalBackend
