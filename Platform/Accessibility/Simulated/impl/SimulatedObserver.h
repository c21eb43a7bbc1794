#pragma once

#include "Platform/Accessibility/AXBackendObserver.h"

#include <cstdint>

namespace Platform {

struct SimulatedObserverRegistration {
    uint64_t node;
    QString notification;
    void *context;
};

// An observer of one simulated application. Its registrations are kept under the desktop's lock.
class SimulatedObserver final : public AXBackendObserver<SimulatedObserver, SimulatedObserverRegistration> {
public:
    using Registration = SimulatedObserverRegistration;
    using AXBackendObserver::AXBackendObserver;
};

}  // namespace Platform
