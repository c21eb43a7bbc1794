#pragma once

#include "Platform/Published/Published.h"
#include "Platform/Services/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QUrl>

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

    // True while a token and a user name are stored.
    Platform::Published<bool> isLoggedIn{false};
    // True while the signed-in account has a paid plan.
    Platform::Published<bool> isPremium{false};

    // Checks the stored credentials and the plan with the back end; signs out when the
    // credentials are invalid. Never throws.
    virtual QCoro::Task<AccountCheckResult> checkAccountStatus() = 0;
    // Signs in from a login deep link; false (logged) when the server is not the cloud, a
    // parameter is missing or the back end rejects the credentials.
    virtual QCoro::Task<bool> handleLoginTokenDeepLink(QUrl url) = 0;
};

}  // namespace Orthova
