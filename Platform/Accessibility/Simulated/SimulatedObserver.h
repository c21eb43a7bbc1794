#pragma once

#include "Platform/Accessibility/AXObserver.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class SimulatedDesktop;

// An observer of one simulated application. Its registrations are kept under the desktop's lock.
class SimulatedObserver : public AXObserver {
public:
    struct Registration {
        uint64_t node;
        QString notification;
        void *context;
    };

    SimulatedObserver(std::weak_ptr<SimulatedDesktop> desktop, pid_t pid, AXObserverCallback callback);

    AXError addNotification(const AXUIElement &element, const QString &notification, void *context) override;

    pid_t pid() const { return m_pid; }
    std::vector<Registration> &registrations() { return m_registrations; }
    // Queues the callback for one registration that matched.
    void post(const AXUIElement &element, const QString &notification, void *context) {
        deliver(element, notification, context);
    }

private:
    std::weak_ptr<SimulatedDesktop> m_desktop;
    pid_t m_pid;
    std::vector<Registration> m_registrations;
};

}  // namespace Platform
