#include "Platform/Accessibility/Simulated/SimulatedObserver.h"

#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"

namespace Platform {

SimulatedObserver::SimulatedObserver(std::weak_ptr<SimulatedDesktop> desktop, pid_t pid, AXObserverCallback callback)
    : AXObserver(callback), m_desktop(std::move(desktop)), m_pid(pid) {}

AXError SimulatedObserver::addNotification(const AXUIElement &element, const QString &notification, void *context) {
    const std::shared_ptr<SimulatedDesktop> desktop = m_desktop.lock();
    if (!desktop)
        return AXError::invalidUIElementObserver;
    return desktop->addObserverNotification(*this, element, notification, context);
}

}  // namespace Platform
