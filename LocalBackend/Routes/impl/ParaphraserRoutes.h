#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <memory>

namespace LocalBackend {

class PersonalDictionaries;

// The paraphrasing core's route at the root, POST api/paraphraser/rephrase: a deterministic
// rewrite of one text, each sentence in its own language (the checker's corrections; for
// "formal" the contractions of English sentences written out too; the text itself when there is
// nothing to change), answered as {"beam", "flippedBeam": null, "origin": "local"}. The words of
// the request's account stay as they are. The body is read strictly (400 for a mode the core
// does not know), a bearer token must be in the configuration's "accounts" table when there is
// one (401), and a text over 100000 UTF-16 units is refused (413). Throws DecodingError when the
// table is malformed.
void registerParaphraserRoutes(RouteTable &routes, const nlohmann::json &configuration,
                               std::shared_ptr<const PersonalDictionaries> dictionaries);

}  // namespace LocalBackend
