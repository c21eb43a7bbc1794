#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

namespace Orthova {

// Owns the welcome window. Main actor.
class LaunchWindowController : public Platform::SharedService<LaunchWindowController> {
public:
    virtual ~LaunchWindowController() = default;

    static std::shared_ptr<LaunchWindowController> makeStandIn();

    // Shows the one welcome window (built when absent), activates the application when asked,
    // and records the opening with value ("automatic", "dock_icon").
    virtual void showLaunchWindow(bool activate, const QString &value) = 0;
};

}  // namespace Orthova
