#pragma once

#include "Orthova_for_Desktop/Seams/UserEventMonitor.h"
#include "Platform/GlobalEvents/GlobalEventMonitor.h"
#include "Platform/Tasks/Cancellation.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Orthova {

// Turns the desktop's global input into delegate calls, debounced scroll and drag ends, and
// text-changed signals for chat hosts. Its neighbours, read through their slots when used:
// GlobalEventMonitor (the desktop's input, from start()), AXMonitor (the focused chat host),
// KeyboardShortcuts (which command keys are our own shortcuts) and the delegate it is given. It follows nothing of
// theirs, so it needs no pass after installation. Main actor.
class DesktopUserEventMonitor final : public UserEventMonitor {
    Q_OBJECT

public:
    // Left mouse down, up and dragged, key down and up, flags changed, scroll wheel.
    static constexpr uint64_t eventMask = 0x401C46;

    ~DesktopUserEventMonitor() override;

    void start() override;
    // Also drops a pending scroll end; a pending drag end still reports.
    void stop() override;
    bool isRunning() const { return m_eventMonitor.has_value(); }
    // The last mouse phase: left mouse down, left mouse up or scroll wheel.
    uint32_t pastMouseEvent() const { return m_pastMouseEvent; }

private:
    void dispatch(const Platform::GlobalEvent &event);
    void keyDown(const Platform::GlobalEvent &event);
    void keyUp(const Platform::GlobalEvent &event);
    void scrolled(const Platform::GlobalEvent &event);
    void debounceMouseDragged(const Platform::GlobalEvent &event, QScreen *screen);

    std::shared_ptr<Platform::GlobalEventMonitor> m_source;
    std::optional<Platform::GlobalEventMonitor::Handle> m_eventMonitor;
    std::optional<Platform::CancellationSource> m_scrollEndEventTask;
    std::optional<Platform::CancellationSource> m_mouseDraggedEventTask;
    uint32_t m_pastMouseEvent = Platform::GlobalEvent::leftMouseUp;
};

}  // namespace Orthova
