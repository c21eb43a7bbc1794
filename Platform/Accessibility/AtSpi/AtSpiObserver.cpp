#include "Platform/Accessibility/AtSpi/AtSpiObserver.h"

namespace Platform {

AtSpiObserver::AtSpiObserver(Registrar registrar, pid_t pid, AXObserverCallback callback)
    : AXObserver(callback), m_registrar(std::move(registrar)), m_pid(pid) {}

AXError AtSpiObserver::addNotification(const AXUIElement &element, const QString &notification, void *context) {
    return m_registrar(*this, element, notification, context);
}

}  // namespace Platform
