#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

namespace Orthova {

// Installs and starts the per-user service units of the product's helpers. Main actor.
class LaunchAgentHelper : public Platform::SharedService<LaunchAgentHelper> {
public:
    virtual ~LaunchAgentHelper() = default;

    static std::shared_ptr<LaunchAgentHelper> makeStandIn();

    // See setupUninstallHelper().
    virtual void setupUninstallHelper() = 0;
};

// Copies the uninstall helper where needed, writes its service description where it differs
// and starts it. Failures are reported there and never reach the caller.
void setupUninstallHelper();

}  // namespace Orthova
