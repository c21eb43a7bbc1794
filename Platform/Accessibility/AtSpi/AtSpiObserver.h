#pragma once

#include "Platform/Accessibility/AXBackendObserver.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Platform {

struct AtSpiObserverRegistration {
    AXUIElement element;
    QString notification;
    void *context;
    bool onApplication;
};

// An observer of one application on the AT-SPI desktop; the desktop's event drain delivers to it.
class AtSpiObserver final : public AXBackendObserver<AtSpiObserver, AtSpiObserverRegistration> {
public:
    using Registration = AtSpiObserverRegistration;
    using AXBackendObserver::AXBackendObserver;
};

// The observers the desktop made, held weakly: one its owner released hears nothing more.
class AtSpiObservers {
public:
    void add(const std::shared_ptr<AtSpiObserver> &observer) { m_observers.push_back(observer); }
    // The live observers of one process.
    std::vector<std::shared_ptr<AtSpiObserver>> of(pid_t pid) const {
        std::vector<std::shared_ptr<AtSpiObserver>> found;
        for (const std::weak_ptr<AtSpiObserver> &weak : m_observers)
            if (std::shared_ptr<AtSpiObserver> observer = weak.lock(); observer && observer->pid() == pid)
                found.push_back(std::move(observer));
        return found;
    }
    void forgetReleased() {
        m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                         [](const std::weak_ptr<AtSpiObserver> &weak) { return weak.expired(); }),
                          m_observers.end());
    }

private:
    std::vector<std::weak_ptr<AtSpiObserver>> m_observers;
};

}  // namespace Platform
