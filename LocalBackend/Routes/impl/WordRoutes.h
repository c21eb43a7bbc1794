#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <string>

namespace LocalBackend {

class PersonalDictionaries;

// The personal dictionary of the account a request is made for (accountKey of Accounts.h):
// GET /v2/words answers {"words": [...]}; POST /v2/words/add and /v2/words/delete take
// {"word"} and answer {"added"} or {"deleted"}, false when nothing changed. A word is 1 to 100
// UTF-16 units without white space or control characters (400 "InvalidWord" otherwise).
RouteReply listWords(const PersonalDictionaries &dictionaries, const std::string &account);
RouteReply addWord(const RouteRequest &request, PersonalDictionaries &dictionaries, const std::string &account);
RouteReply deleteWord(const RouteRequest &request, PersonalDictionaries &dictionaries, const std::string &account);

}  // namespace LocalBackend
