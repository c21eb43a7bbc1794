#pragma once

#include "Orthova_for_Desktop/Seams/PaidPlanQuery.h"

namespace Orthova {

// Asks the checking engine of the text-field registry, on the JSActor.
class EnginePaidPlanQuery final : public PaidPlanQuery {
public:
    QCoro::Task<bool> checkForPaidSubscription(QString username, QString token) override;
};

}  // namespace Orthova
