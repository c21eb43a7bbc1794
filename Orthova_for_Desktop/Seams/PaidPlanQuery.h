#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace Orthova {

// Asks the back end, through the checking engine, whether an account has the paid plan.
class PaidPlanQuery : public Platform::SharedService<PaidPlanQuery> {
public:
    virtual ~PaidPlanQuery() = default;

    // Fails every query (no reason given) until the engine's adapter is installed.
    static std::shared_ptr<PaidPlanQuery> makeStandIn();

    // Main actor. True for the paid plan. Throws the engine's error; a Platform::PlatformError
    // whose user info holds "reason" = "InvalidCredentials" means the credentials were rejected.
    virtual QCoro::Task<bool> checkForPaidSubscription(QString username, QString token) = 0;
};

}  // namespace Orthova
