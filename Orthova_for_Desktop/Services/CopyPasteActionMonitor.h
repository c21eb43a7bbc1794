#pragma once

#include "Platform/Services/ServiceSlot.h"

#include <memory>

namespace Orthova {

// Joins pasteboard snapshots and focused-text updates into detected pastes. Main actor.
class CopyPasteActionMonitor : public Platform::SharedService<CopyPasteActionMonitor> {
public:
    virtual ~CopyPasteActionMonitor() = default;

    static std::shared_ptr<CopyPasteActionMonitor> makeStandIn();

    virtual void start() = 0;
};

}  // namespace Orthova
