#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>

namespace Orthova {

// The minimum-version check.
class EmergencyUpdate : public Platform::SharedService<EmergencyUpdate> {
public:
    virtual ~EmergencyUpdate() = default;

    static std::shared_ptr<EmergencyUpdate> makeStandIn();

    // Fetches the required minimum version and, when this one is older, shows the update
    // prompt. Failures end here and never reach the caller.
    static QCoro::Task<void> checkForEmergencyUpdate();

protected:
    // What checkForEmergencyUpdate() runs.
    virtual QCoro::Task<void> check() = 0;
};

}  // namespace Orthova
