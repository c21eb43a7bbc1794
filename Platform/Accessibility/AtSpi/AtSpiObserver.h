#pragma once

#include "Platform/Accessibility/AXObserver.h"

#include <sys/types.h>

#include <functional>
#include <vector>

namespace Platform {

// An observer of one application on the AT-SPI desktop; the desktop's event drain delivers to it.
class AtSpiObserver : public AXObserver {
public:
    struct Registration {
        AXUIElement element;
        QString notification;
        void *context;
        bool onApplication;
    };

    // Registers one notification with the desktop that made the observer; answers
    // invalidUIElementObserver once that desktop is gone.
    using Registrar = std::function<AXError(AtSpiObserver &, const AXUIElement &, const QString &, void *)>;

    AtSpiObserver(Registrar registrar, pid_t pid, AXObserverCallback callback);

    AXError addNotification(const AXUIElement &element, const QString &notification, void *context) override;

    pid_t pid() const { return m_pid; }
    std::vector<Registration> &registrations() { return m_registrations; }
    void post(const AXUIElement &element, const QString &notification, void *context) {
        deliver(element, notification, context);
    }

private:
    Registrar m_registrar;
    pid_t m_pid;
    std::vector<Registration> m_registrations;
};

}  // namespace Platform
