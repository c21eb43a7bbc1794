#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"

#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"

namespace Platform {

AtSpiObserver::AtSpiObserver(std::weak_ptr<AtSpiDesktop> desktop, pid_t pid, AXObserverCallback callback)
    : AXObserver(callback), m_desktop(std::move(desktop)), m_pid(pid) {}

AXError AtSpiObserver::addNotification(const AXUIElement &element, const QString &notification, void *context) {
    const std::shared_ptr<AtSpiDesktop> desktop = m_desktop.lock();
    return desktop ? desktop->addObserverNotification(*this, element, notification, context)
                   : AXError::invalidUIElementObserver;
}

}  // namespace Platform
