#pragma once

#include "LocalBackend/Routes/RouteSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LocalBackend {

// One entry of the configuration's "accounts" table.
struct Account {
    std::string userName;
    std::string token;
    bool premium = false;
    // The entry's "userId", or its position in the table counted from 1.
    std::int64_t userId = 0;
};

// The configuration's "accounts" member, [{"userName", "token", "premium"?, "userId"?}]; empty
// when there is none. Throws DecodingError when an entry is malformed.
std::vector<Account> accountsFrom(const nlohmann::json &configuration);

const Account *accountWithToken(const std::vector<Account> &accounts, const std::string &token);

// 401 InvalidCredentials.
RouteError invalidCredentials();

// A request's bearer token must be in the table when there is one; no token is anonymous.
// Throws invalidCredentials() otherwise.
void authorize(const RouteRequest &request, const std::vector<Account> &accounts);

}  // namespace LocalBackend
