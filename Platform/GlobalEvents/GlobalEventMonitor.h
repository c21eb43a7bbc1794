#pragma once

#include "Platform/GlobalEvents/GlobalEvent.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QPointF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {

// The desktop's global input: copies of the mouse and key events that go to other
// applications (never those of this program's own windows). One source serves the process,
// chosen with the accessibility backend. Main thread.
class GlobalEventMonitor : public SharedService<GlobalEventMonitor> {
public:
    using Handler = std::function<void(const GlobalEvent &)>;
    using Handle = uint64_t;

    virtual ~GlobalEventMonitor() = default;

    // A desktop without input: it installs nothing, until the composition root installs a source.
    static std::shared_ptr<GlobalEventMonitor> makeStandIn();

    // Calls handler on the main thread with each event whose type has its bit in mask
    // (GlobalEvent::maskBit). Nothing when the desktop refuses to listen.
    virtual std::optional<Handle> addGlobalMonitor(uint64_t mask, Handler handler) = 0;
    // Stops a monitor; unknown handles are ignored.
    virtual void removeMonitor(Handle handle) = 0;
    // The mouse location now, in Qt's global coordinates.
    virtual QPointF mouseLocation() const = 0;
    // The mouse buttons held down now; none where the source cannot tell.
    virtual Qt::MouseButtons pressedMouseButtons() const { return Qt::NoButton; }
    // Whether the wheel's events reach the monitors wherever the pointer is (not over native
    // Wayland windows, of which XWayland hears nothing).
    virtual bool hearsEveryWheel() const { return true; }
};

}  // namespace Platform
