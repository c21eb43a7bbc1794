#include "Platform/Accessibility/Simulated/SimulatedObserver.h"

namespace Platform {

SimulatedObserver::SimulatedObserver(Registrar registrar, pid_t pid, AXObserverCallback callback)
    : AXObserver(callback), m_registrar(std::move(registrar)), m_pid(pid) {}

AXError SimulatedObserver::addNotification(const AXUIElement &element, const QString &notification, void *context) {
    return m_registrar(*this, element, notification, context);
}

}  // namespace Platform
