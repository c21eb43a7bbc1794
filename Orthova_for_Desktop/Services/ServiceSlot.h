#pragma once

#include <atomic>
#include <memory>
#include <type_traits>

// Where a shared object of another subsystem is found. The slot holds a stand-in until the
// program installs the real implementation (in main(), before the delegate exists); tests
// put fakes in it with ScopedService. Reads are atomic, so any thread may ask.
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
