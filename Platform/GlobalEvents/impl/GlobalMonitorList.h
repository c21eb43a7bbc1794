#pragma once

#include "Platform/GlobalEvents/GlobalEventMonitor.h"

#include <map>
#include <vector>

namespace Platform {

// The monitors a global event source hands its events to, each with the types it takes.
class GlobalMonitorList {
public:
    using Handle = GlobalEventMonitor::Handle;
    using Handler = GlobalEventMonitor::Handler;

    Handle add(uint64_t mask, Handler handler) {
        const Handle handle = m_nextHandle++;
        m_monitors.emplace(handle, Monitor{mask, std::move(handler)});
        return handle;
    }
    void remove(Handle handle) { m_monitors.erase(handle); }
    int size() const { return int(m_monitors.size()); }

    bool wants(uint32_t type) const {
        for (const auto &[handle, monitor] : m_monitors)
            if (monitor.mask & GlobalEvent::maskBit(type))
                return true;
        return false;
    }

    // Hands the event to every monitor whose mask takes its type.
    void dispatch(const GlobalEvent &event) const {
        // A handler may add or remove monitors.
        std::vector<Handler> receivers;
        for (const auto &[handle, monitor] : m_monitors)
            if (monitor.mask & GlobalEvent::maskBit(event.type))
                receivers.push_back(monitor.handler);
        for (const Handler &receive : receivers)
            receive(event);
    }

private:
    struct Monitor {
        uint64_t mask;
        Handler handler;
    };

    std::map<Handle, Monitor> m_monitors;
    Handle m_nextHandle = 1;
};

}  // namespace Platform
