#pragma once

#include "Platform/GlobalEvents/GlobalEventMonitor.h"

#include <map>

namespace Platform {

// Global input that tests and demos post by hand. Main thread.
class SimulatedGlobalEvents : public GlobalEventMonitor {
public:
    std::optional<Handle> addGlobalMonitor(uint64_t mask, Handler handler) override;
    void removeMonitor(Handle handle) override;
    QPointF mouseLocation() const override { return m_mouseLocation; }

    // Hands the event to every installed monitor whose mask takes its type, at once.
    void post(const GlobalEvent &event);
    void setMouseLocation(QPointF location) { m_mouseLocation = location; }
    // While true, installing a monitor fails as a desktop without input permission would.
    void setRefusesMonitors(bool refuses) { m_refuses = refuses; }
    int monitorCount() const { return int(m_monitors.size()); }

private:
    struct Monitor {
        uint64_t mask;
        Handler handler;
    };

    std::map<Handle, Monitor> m_monitors;
    Handle m_nextHandle = 1;
    QPointF m_mouseLocation;
    bool m_refuses = false;
};

}  // namespace Platform
