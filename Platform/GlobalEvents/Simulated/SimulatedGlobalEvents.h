#pragma once

#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/GlobalEvents/impl/GlobalMonitorList.h"

namespace Platform {

// Global input that tests and demos post by hand. Main thread.
class SimulatedGlobalEvents : public GlobalEventMonitor {
public:
    std::optional<Handle> addGlobalMonitor(uint64_t mask, Handler handler) override;
    void removeMonitor(Handle handle) override;
    QPointF mouseLocation() const override { return m_mouseLocation; }
    Qt::MouseButtons pressedMouseButtons() const override { return m_pressedButtons; }
    bool hearsEveryWheel() const override { return m_hearsEveryWheel; }

    // Hands the event to every installed monitor whose mask takes its type, at once.
    void post(const GlobalEvent &event);
    void setMouseLocation(QPointF location) { m_mouseLocation = location; }
    void setPressedMouseButtons(Qt::MouseButtons buttons) { m_pressedButtons = buttons; }
    // While true, installing a monitor fails as a desktop without input permission would.
    void setRefusesMonitors(bool refuses) { m_refuses = refuses; }
    // False stands for a Wayland session, whose native windows' wheel no global input hears.
    void setHearsEveryWheel(bool hears) { m_hearsEveryWheel = hears; }
    int monitorCount() const { return m_monitors.size(); }

private:
    GlobalMonitorList m_monitors;
    QPointF m_mouseLocation;
    Qt::MouseButtons m_pressedButtons = Qt::NoButton;
    bool m_refuses = false;
    bool m_hearsEveryWheel = true;
};

}  // namespace Platform
