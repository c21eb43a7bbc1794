#pragma once

#include "Orthova_for_Desktop/Services/UserEventMonitorDelegate.h"
#include "Platform/Services/ServiceSlot.h"

#include <memory>

namespace Orthova {

// The one global mouse and keyboard monitor. Main actor.
class UserEventMonitor : public Platform::SharedService<UserEventMonitor> {
public:
    virtual ~UserEventMonitor() = default;

    static std::shared_ptr<UserEventMonitor> makeStandIn();

    // Receives the user's clicks, moves and keys; held weakly.
    std::weak_ptr<UserEventMonitorDelegate> delegate;
    // While true (the editor-assistant sidebar is key) no event is processed.
    bool isEventProcessingDisabled = false;

    // Installs the global event monitor unless it runs already.
    virtual void start() = 0;
    // Removes the global event monitor.
    virtual void stop() = 0;
};

}  // namespace Orthova
