#pragma once

#include "Platform/Accessibility/AXObserver.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Platform {

// An observer of one simulated application. Its registrations are kept under the desktop's lock.
class SimulatedObserver : public AXObserver {
public:
    struct Registration {
        uint64_t node;
        QString notification;
        void *context;
    };

    // Registers one notification with the desktop that made the observer; answers
    // invalidUIElementObserver once that desktop is gone.
    using Registrar = std::function<AXError(SimulatedObserver &, const AXUIElement &, const QString &, void *)>;

    SimulatedObserver(Registrar registrar, pid_t pid, AXObserverCallback callback);

    AXError addNotification(const AXUIElement &element, const QString &notification, void *context) override;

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
