#include "LocalBackend/Routes/impl/Accounts.h"

#include "Platform/Json/JsonReader.h"

#include <QCryptographicHash>

using namespace Platform;

namespace LocalBackend {

std::vector<Account> accountsFrom(const nlohmann::json &configuration) {
    std::vector<Account> accounts;
    if (!configuration.is_object())
        return accounts;
    const std::optional<JsonReader> table = JsonReader(configuration).optional(QStringLiteral("accounts"));
    if (!table)
        return accounts;
    for (const JsonReader &entry : table->array()) {
        entry.object(
            {QStringLiteral("userName"), QStringLiteral("token"), QStringLiteral("premium"), QStringLiteral("userId")});
        const std::optional<JsonReader> premium = entry.optional(QStringLiteral("premium"));
        const std::optional<JsonReader> userId = entry.optional(QStringLiteral("userId"));
        accounts.push_back({entry[QStringLiteral("userName")].string().toStdString(),
                            entry[QStringLiteral("token")].nonEmptyString().toStdString(),
                            premium && premium->boolean(),
                            userId ? userId->integer() : std::int64_t(accounts.size() + 1)});
    }
    return accounts;
}

const Account *accountWithToken(const std::vector<Account> &accounts, const std::string &token) {
    for (const Account &account : accounts) {
        if (account.token == token)
            return &account;
    }
    return nullptr;
}

RouteError invalidCredentials() { return RouteError(401, "The credentials are not valid", "InvalidCredentials"); }

namespace {
const std::string bearerScheme = "Bearer ";
}  // namespace

void authorize(const RouteRequest &request, const std::vector<Account> &accounts) {
    const std::optional<std::string> authorization = request.header("Authorization");
    if (!authorization || accounts.empty())
        return;
    if (!authorization->starts_with(bearerScheme) ||
        !accountWithToken(accounts, authorization->substr(bearerScheme.size())))
        throw invalidCredentials();
}

std::string accountKey(const RouteRequest &request, const std::vector<Account> &accounts) {
    const std::optional<std::string> authorization = request.header("Authorization");
    if (!authorization || !authorization->starts_with(bearerScheme) || authorization->size() == bearerScheme.size())
        return "anonymous";
    const std::string token = authorization->substr(bearerScheme.size());
    if (const Account *account = accountWithToken(accounts, token))
        return "user-" + std::to_string(account->userId);
    // The token itself stays out of the data folder.
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256);
    return "token-" + digest.toHex().left(32).toStdString();
}

}  // namespace LocalBackend
