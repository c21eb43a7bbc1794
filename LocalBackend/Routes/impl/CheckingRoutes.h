#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <memory>

namespace LocalBackend {

class GrammarEngine;
class PersonalDictionaries;

// The configuration's "grammar" member {"enabled": true, "harperFolder": "<Harper's dist
// folder>"}: the process's engine for that folder, loading from now on; nothing when disabled.
// Throws DecodingError when the member is malformed.
std::shared_ptr<const GrammarEngine> grammarEngineFrom(const nlohmann::json &configuration);

// The checking routes under /v2/: health, check, subscription, rephrase, ai-command and the
// personal dictionary's words (WordRoutes.h). Reads the configuration's "accounts" member, the
// token table (Accounts.h) [{"userName": "", "token": "", "premium": false, "userId": 1}]: with
// one, a request whose bearer token is not in it is refused (401). Every POST must send JSON (415
// otherwise). The check runs English grammar on grammar, when given (grammarEngineFrom); it and
// the rewrites take the words of the request's account as spelled right. Throws DecodingError
// when a member is malformed.
void registerCheckingRoutes(RouteTable &routes, const nlohmann::json &configuration,
                            std::shared_ptr<const GrammarEngine> grammar,
                            std::shared_ptr<PersonalDictionaries> dictionaries);

}  // namespace LocalBackend
