#pragma once

#include "Platform/Accessibility/AXObserver.h"

#include <sys/types.h>

#include <algorithm>
#include <functional>
#include <memory>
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
    // Calls back for one registration at once, from a turn of the event loop of the back end's
    // own.
    void postNow(const AXUIElement &element, const QString &notification, void *context) {
        deliverNow(element, notification, context);
    }

private:
    Registrar m_registrar;
    pid_t m_pid;
    std::vector<Registration> m_registrations;
};

// The observers a backend made, held weakly: one its owner released hears nothing more.
template <typename Observer>
class AXBackendObservers {
public:
    void add(const std::shared_ptr<Observer> &observer) { m_observers.push_back(observer); }
    // The live observers of one process.
    std::vector<std::shared_ptr<Observer>> of(pid_t pid) const {
        std::vector<std::shared_ptr<Observer>> found;
        for (const std::weak_ptr<Observer> &weak : m_observers)
            if (std::shared_ptr<Observer> observer = weak.lock(); observer && observer->pid() == pid)
                found.push_back(std::move(observer));
        return found;
    }
    void forgetReleased() {
        std::erase_if(m_observers, [](const std::weak_ptr<Observer> &weak) { return weak.expired(); });
    }

private:
    std::vector<std::weak_ptr<Observer>> m_observers;
};

}  // namespace Platform
