#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <memory>

namespace Orthova {

// The AI tools panel on the screen overlay, as the underline overlay's click handling reads
// it. Main actor.
class OverlayToolbox : public Platform::SharedService<OverlayToolbox> {
public:
    virtual ~OverlayToolbox() = default;

    // Closed, and no click absorbed, until the toolbox is installed.
    static std::shared_ptr<OverlayToolbox> makeStandIn();

    virtual bool isOpen() const = 0;
    // The event timestamp of the last click the toolbox took for itself; 0 before any.
    virtual double lastAbsorbedClickTimestamp() const = 0;
};

}  // namespace Orthova
