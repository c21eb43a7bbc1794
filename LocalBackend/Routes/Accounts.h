#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace LocalBackend {

// One row of the configuration's "accounts" token table.
struct Account {
    std::string userName;
    std::string token;
    bool premium = false;
};

// The configuration's "accounts" member, [{"userName": "", "token": "", "premium": false}];
// empty without one. Throws DecodingError when it is malformed.
std::vector<Account> accountsFrom(const nlohmann::json &configuration);
// The account with this token; null when none has it.
const Account *accountWithToken(const std::vector<Account> &accounts, const std::string &token);
// 401 InvalidCredentials.
RouteError invalidCredentials();
// A request's bearer token must be in the table when there is one; no token is anonymous.
void authorize(const RouteRequest &request, const std::vector<Account> &accounts);

}  // namespace LocalBackend
