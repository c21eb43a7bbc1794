#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <memory>

namespace Orthova {

// Tells whether the desktop's window overview is up, by polling the window list. Main actor.
class MissionControlMonitor : public Platform::SharedService<MissionControlMonitor> {
public:
    virtual ~MissionControlMonitor() = default;

    static std::shared_ptr<MissionControlMonitor> makeStandIn();

    // Starts polling every interval seconds; nothing when polling runs already.
    virtual void start(double interval) = 0;
    virtual bool isMissionControlActive() const = 0;
};

}  // namespace Orthova
