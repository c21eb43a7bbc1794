#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <QString>

#include <optional>

namespace Orthova {

// The signed-in account's credentials, shared with the browser extension's settings suite.
// Every read goes to the suite. Any thread.
class UserAccountStore : public Platform::SharedService<UserAccountStore> {
public:
    virtual ~UserAccountStore() = default;

    static std::shared_ptr<UserAccountStore> makeStandIn();

    // The signed-in user name; nothing when none is stored or it is empty.
    virtual std::optional<QString> username() const = 0;
    // The signed-in user's numeric id; nothing when none is stored.
    virtual std::optional<qint64> userId() const = 0;
    // True while a token and a user name are stored.
    virtual bool isLoggedIn() const = 0;
};

}  // namespace Orthova
