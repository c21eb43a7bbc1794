#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace OVCore {

// Answers the engine transport's authentication requests. The engine's bridge calls it on
// the main thread, where its owners live.
class AuthHandlersDelegate {
public:
    virtual ~AuthHandlersDelegate() = default;

    // The transport asks to sign the user out, for reason.
    virtual void logout(const QString &reason) = 0;
    // The user's identity token, refreshed first when forceRefresh; throws when there is none.
    virtual QCoro::Task<QString> getIdToken(bool forceRefresh) = 0;
};

}  // namespace OVCore
