#pragma once

#include "Platform/Accessibility/AXBackendObserver.h"

namespace Platform {

struct AtSpiObserverRegistration {
    AXUIElement element;
    QString notification;
    void *context;
    bool onApplication;
};

// An observer of one application on the AT-SPI desktop; the desktop's event drain delivers to it.
class AtSpiObserver final : public AXBackendObserver<AtSpiObserver, AtSpiObserverRegistration> {
public:
    using Registration = AtSpiObserverRegistration;
    using AXBackendObserver::AXBackendObserver;
};

using AtSpiObservers = AXBackendObservers<AtSpiObserver>;

}  // namespace Platform
