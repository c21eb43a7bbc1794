#pragma once

#include "Platform/GlobalEvents/GlobalEventMonitor.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>

namespace Platform {

class LayerShellOverlaySurface;

// The global input of a Wayland session drawn on the layer shell: what the inner source sees
// (XWayland's raw events, which see the pointer and keys only over X11 windows), and the
// pointer over the overlays' input regions, which the overlays hear themselves. The mouse is
// where the overlay has it while it is over one, else where the inner source last saw it.
// Main thread.
class WaylandGlobalEvents final : public QObject, public GlobalEventMonitor {
    Q_OBJECT
public:
    WaylandGlobalEvents(std::shared_ptr<GlobalEventMonitor> inner, std::shared_ptr<LayerShellOverlaySurface> overlay);
    ~WaylandGlobalEvents() override;

    std::optional<Handle> addGlobalMonitor(uint64_t mask, Handler handler) override;
    void removeMonitor(Handle handle) override;
    QPointF mouseLocation() const override;
    Qt::MouseButtons pressedMouseButtons() const override;
    bool hearsEveryWheel() const override { return false; }

private:
    struct Monitor {
        uint64_t mask;
        Handler handler;
        std::optional<Handle> inner;
    };
    void overlayEvent(const GlobalEvent &event);

    std::shared_ptr<GlobalEventMonitor> m_inner;
    std::shared_ptr<LayerShellOverlaySurface> m_overlay;
    std::map<Handle, Monitor> m_monitors;
    Handle m_next = 1;
    bool m_leftButtonDown = false;
};

}  // namespace Platform
