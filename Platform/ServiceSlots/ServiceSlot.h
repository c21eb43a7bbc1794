#pragma once

#include <atomic>
#include <memory>
#include <type_traits>

namespace Platform {

// Where a replaceable process-wide object is found. The slot holds an empty stand-in until
// the composition root (installServices(), called by main()) installs the real object;
// tests put fakes in it with ScopedService. Reads are atomic, so any thread may ask, and a
// caller that keeps the shared_ptr keeps its object alive across a later exchange.
template <typename Service>
class ServiceSlot {
public:
    using StandInFactory = std::shared_ptr<Service> (*)();

    explicit ServiceSlot(StandInFactory makeStandIn) : m_makeStandIn(makeStandIn) {}
    ServiceSlot(const ServiceSlot &) = delete;
    ServiceSlot &operator=(const ServiceSlot &) = delete;

    // The installed object; the stand-in, made on first use, while none is.
    std::shared_ptr<Service> get() {
        if (std::shared_ptr<Service> current = m_current.load())
            return current;
        std::shared_ptr<Service> standIn = m_makeStandIn();
        std::shared_ptr<Service> expected;
        return m_current.compare_exchange_strong(expected, standIn) ? standIn : expected;
    }

    // Installs service and returns the object it replaces (null when none was made yet).
    std::shared_ptr<Service> exchange(std::shared_ptr<Service> service) {
        return m_current.exchange(std::move(service));
    }

private:
    StandInFactory m_makeStandIn;
    std::atomic<std::shared_ptr<Service>> m_current;
};

// The one way a replaceable object is declared: derive from SharedService<Self> and declare
//     static std::shared_ptr<Self> makeStandIn();
// beside the interface (defined in its .cpp). Callers ask Self::shared() and keep the
// shared_ptr for as long as they use the object.
template <typename Service>
class SharedService {
public:
    // The slot that holds the process-wide object.
    static ServiceSlot<Service> &slot() {
        static ServiceSlot<Service> instance(&Service::makeStandIn);
        return instance;
    }

    // The object in use: the installed one, or the stand-in while none is.
    static std::shared_ptr<Service> shared() { return slot().get(); }

protected:
    SharedService() = default;
    ~SharedService() = default;
};

// Puts a service in a slot for its own lifetime and then restores what was there.
template <typename Service>
class ScopedService {
public:
    ScopedService(ServiceSlot<Service> &slot, std::type_identity_t<std::shared_ptr<Service>> service)
        : m_slot(slot), m_previous(slot.exchange(std::move(service))) {}
    ~ScopedService() { m_slot.exchange(std::move(m_previous)); }
    ScopedService(const ScopedService &) = delete;
    ScopedService &operator=(const ScopedService &) = delete;

private:
    ServiceSlot<Service> &m_slot;
    std::shared_ptr<Service> m_previous;
};

}  // namespace Platform
