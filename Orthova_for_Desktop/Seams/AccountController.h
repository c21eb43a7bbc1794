#pragma once

#include "Platform/Published/Published.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace Orthova {

// The outcome of one account check.
enum class AccountCheckResult {
    premium,
    free,
    signedOut,
    failed
};

// The signed-in account as the user interface sees it. Main actor.
class AccountController : public Platform::SharedService<AccountController> {
public:
    virtual ~AccountController() = default;

    // Signed out; making the real one starts its periodic account check.
    static std::shared_ptr<AccountController> makeStandIn();

    // Copies of the stored state for the views; every refresh publishes all three, changed
    // or not.
    // True while a token and a user name are stored.
    Platform::Published<bool> isLoggedIn{false, Platform::Publication::everyAssignment};
    // True while the signed-in account has a paid plan.
    Platform::Published<bool> isPremium{false, Platform::Publication::everyAssignment};
    // The stored user name.
    Platform::Published<std::optional<QString>> username{std::nullopt, Platform::Publication::everyAssignment};

    // Checks the stored credentials and the plan with the back end; signs out when the
    // credentials are invalid. Never throws.
    virtual QCoro::Task<AccountCheckResult> checkAccountStatus() = 0;
    // Signs in from a login deep link; false (logged) when the server is not the cloud, a
    // parameter is missing or the back end rejects the credentials.
    virtual QCoro::Task<bool> handleLoginTokenDeepLink(QUrl url) = 0;
    // Clears the credentials and the plan, tells the session bus and closes the editor's
    // session. Main thread.
    virtual void logout() = 0;
    // Stores the credentials and tells the session bus; the caller checks the account next.
    // Main thread.
    virtual void setSessionCredentials(const QString &username, const QString &token, qint64 userId) = 0;
    // Copies the stored state into isLoggedIn, username and isPremium. Main thread.
    virtual void refreshPublishedState() = 0;
};

}  // namespace Orthova
