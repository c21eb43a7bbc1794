#pragma once

#include "Platform/Accessibility/AXObserver.h"

#include <sys/types.h>

#include <functional>
#include <vector>

namespace Platform {

// An observer of one application whose backend keeps its registrations (`Registration`, the
// backend's own) and delivers to it; `Derived` is the backend's observer type.
template <typename Derived, typename Registration>
class AXBackendObserver : public AXObserver {
public:
    // Registers one notification with the backend that made the observer; answers
    // invalidUIElementObserver once that backend is gone.
    using Registrar = std::function<AXError(Derived &, const AXUIElement &, const QString &, void *)>;

    AXBackendObserver(Registrar registrar, pid_t pid, AXObserverCallback callback)
        : AXObserver(callback), m_registrar(std::move(registrar)), m_pid(pid) {}

    AXError addNotification(const AXUIElement &element, const QString &notification, void *context) override {
        return m_registrar(static_cast<Derived &>(*this), element, notification, context);
    }

    pid_t pid() const { return m_pid; }
    std::vector<Registration> &registrations() { return m_registrations; }
    // Queues the callback for one registration that matched.
    void post(const AXUIElement &element, const QString &notification, void *context) {
        deliver(element, notification, context);
    }

private:
    Registrar m_registrar;
    pid_t m_pid;
    std::vector<Registration> m_registrations;
};

}  // namespace Platform
