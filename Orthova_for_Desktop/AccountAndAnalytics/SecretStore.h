#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

namespace Orthova {

// Secrets of the user's session (the desktop keyring), by key. Calls are made on the main
// actor; each answers asynchronously.
class SecretStore {
public:
    enum class Status {
        found,
        notFound,
        // There is no keyring in this session: secrets stay in the settings suite.
        unavailable,
        // Locked, refused or no answer.
        failed,
    };
    // Whether the keyring gives and takes secrets without asking the user, found out without
    // asking: open (unlocked), locked, or missing (its first write asks for a new keyring's
    // password). A session without a keyring reads as missing.
    enum class Lock {
        open,
        locked,
        missing,
    };
    struct Reading {
        Status status;
        QString value;
    };

    virtual ~SecretStore() = default;

    virtual QCoro::Task<Reading> read(QString key) = 0;
    // found when written, otherwise why not.
    virtual QCoro::Task<Status> write(QString key, QString value) = 0;
    // found when removed or there was nothing to remove.
    virtual QCoro::Task<Status> remove(QString key) = 0;
    virtual QCoro::Task<Lock> lock() = 0;
};

// The desktop keyring through the Secret Service, under the service name "Orthova".
std::shared_ptr<SecretStore> makeKeyringSecretStore();

}  // namespace Orthova
