#pragma once

#include "Orthova_for_Desktop/Services/UserEventMonitorDelegate.h"
#include "Platform/Services/ServiceSlot.h"

#include <memory>

namespace Orthova {

// The one input handler: decides what the user's input in the host application means for
// checking, underlines and cards. Main actor.
class UserEventHandler : public UserEventMonitorDelegate, public Platform::SharedService<UserEventHandler> {
public:
    static std::shared_ptr<UserEventHandler> makeStandIn();
};

}  // namespace Orthova
