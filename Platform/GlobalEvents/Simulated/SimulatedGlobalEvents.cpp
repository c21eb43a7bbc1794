#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"

namespace Platform {

std::optional<GlobalEventMonitor::Handle> SimulatedGlobalEvents::addGlobalMonitor(uint64_t mask, Handler handler) {
    if (m_refuses)
        return std::nullopt;
    return m_monitors.add(mask, std::move(handler));
}

void SimulatedGlobalEvents::removeMonitor(Handle handle) { m_monitors.remove(handle); }

void SimulatedGlobalEvents::post(const GlobalEvent &event) { m_monitors.dispatch(event); }

}  // namespace Platform
