#include "Platform/GlobalEvents/Simulated/SimulatedGlobalEvents.h"

#include <vector>

namespace Platform {

std::optional<GlobalEventMonitor::Handle> SimulatedGlobalEvents::addGlobalMonitor(uint64_t mask, Handler handler) {
    if (m_refuses)
        return std::nullopt;
    const Handle handle = m_nextHandle++;
    m_monitors.emplace(handle, Monitor{mask, std::move(handler)});
    return handle;
}

void SimulatedGlobalEvents::removeMonitor(Handle handle) { m_monitors.erase(handle); }

void SimulatedGlobalEvents::post(const GlobalEvent &event) {
    // A handler may install or remove monitors.
    std::vector<Handler> receivers;
    for (const auto &[handle, monitor] : m_monitors)
        if (monitor.mask & GlobalEvent::maskBit(event.type))
            receivers.push_back(monitor.handler);
    for (const Handler &receive : receivers)
        receive(event);
}

}  // namespace Platform
