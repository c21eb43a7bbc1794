#include "Orthova_for_Desktop/AccountAndAnalytics/impl/LoginDeepLink.h"

#include "Orthova_for_Desktop/AccountAndAnalytics/AccountEntryCoding.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"

#include <QMap>

namespace Orthova {

std::optional<LoginDeepLink> LoginDeepLink::parse(const QUrl &url) {
    const std::optional<QMap<QString, QString>> parameters = queryParameters(url);
    if (!parameters)
        return std::nullopt;
    const auto value = [&](const char *name) -> std::optional<QString> {
        const auto found = parameters->constFind(QString::fromLatin1(name));
        if (found == parameters->constEnd())
            return std::nullopt;
        return AccountEntryCoding::strictlyPercentDecoded(*found);
    };
    const std::optional<QString> username = value("user");
    if (!username)
        return std::nullopt;
    const std::optional<QString> userIdText = value("userId");
    const std::optional<qint64> userId = userIdText ? AccountEntryCoding::decimalInteger(*userIdText) : std::nullopt;
    if (!userId)
        return std::nullopt;
    const std::optional<QString> token = value("token");
    if (!token)
        return std::nullopt;
    return LoginDeepLink{*username, *userId, *token};
}

}  // namespace Orthova
