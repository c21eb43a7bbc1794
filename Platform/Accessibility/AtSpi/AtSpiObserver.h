#pragma once

#include "Platform/Accessibility/AXObserver.h"

#include <sys/types.h>

#include <memory>
#include <vector>

namespace Platform {

class AtSpiDesktop;

// An observer of one application on the AT-SPI desktop; the desktop's event drain delivers to it.
class AtSpiObserver : public AXObserver {
public:
    struct Registration {
        AXUIElement element;
        QString notification;
        void *context;
        bool onApplication;
    };

    AtSpiObserver(std::weak_ptr<AtSpiDesktop> desktop, pid_t pid, AXObserverCallback callback);

    AXError addNotification(const AXUIElement &element, const QString &notification, void *context) override;

    pid_t pid() const { return m_pid; }
    std::vector<Registration> &registrations() { return m_registrations; }
    void post(const AXUIElement &element, const QString &notification, void *context) {
        deliver(element, notification, context);
    }

private:
    std::weak_ptr<AtSpiDesktop> m_desktop;
    pid_t m_pid;
    std::vector<Registration> m_registrations;
};

}  // namespace Platform
