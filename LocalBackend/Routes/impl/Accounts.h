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

// The name under which a request's account keeps its data, safe as a file name: "user-<userId>"
// for a token of the table, "token-" and 32 hexadecimal digits of the token's SHA-256 for a
// token that a server without a table takes, "anonymous" without a bearer token (a signed-out
// user of this machine). For an authorized request.
std::string accountKey(const RouteRequest &request, const std::vector<Account> &accounts);

}  // namespace LocalBackend
