#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace Orthova {

// The signed-in account's credentials, shared with the browser extension's settings suite.
// Every read goes to the suite (the token to the keyring's copy in memory). Any thread.
class UserAccountStore : public Platform::SharedService<UserAccountStore> {
public:
    virtual ~UserAccountStore() = default;

    static std::shared_ptr<UserAccountStore> makeStandIn();

    // Main actor: waits until the token kept in the keyring has been read; false when the
    // keyring failed (locked, no answer), which says nothing about the credentials.
    virtual QCoro::Task<bool> loadToken() = 0;
    // Main actor: waits while the stored token is read for the first time (starting that read
    // when nobody has), so that what goes out for the account goes with its token; a store that
    // read it, failed to, or keeps a newer token outside the keyring answers at once. A store
    // without a keyring knows it from the start.
    virtual QCoro::Task<void> tokenKnown() { co_return; }

    // The identity token; nothing when none is stored or it is empty.
    virtual std::optional<QString> token() const = 0;
    // The signed-in user name; nothing when none is stored or it is empty.
    virtual std::optional<QString> username() const = 0;
    // The signed-in user's numeric id; nothing when none is stored.
    virtual std::optional<qint64> userId() const = 0;
    // True while a token and a user name are stored.
    virtual bool isLoggedIn() const = 0;
    // Stores the token, the user name and the user id (and the user name once more as the
    // known e-mail).
    virtual void setCredentials(const QString &token, const QString &username, qint64 userId) = 0;
    // Empties the four entries and sets the plan flag to false.
    virtual void clearCredentials() = 0;
};

}  // namespace Orthova
