#include "Platform/GlobalEvents/Wayland/WaylandGlobalEvents.h"

#include "Platform/OverlayWindows/Wayland/LayerShellOverlaySurface.h"

namespace Platform {

WaylandGlobalEvents::WaylandGlobalEvents(std::shared_ptr<GlobalEventMonitor> inner,
                                         std::shared_ptr<LayerShellOverlaySurface> overlay)
    : m_inner(std::move(inner)), m_overlay(std::move(overlay)) {
    connect(m_overlay.get(), &LayerShellOverlaySurface::pointerEvent, this,
            [this](const GlobalEvent &event) { overlayEvent(event); });
}

WaylandGlobalEvents::~WaylandGlobalEvents() {
    for (const auto &[handle, monitor] : m_monitors) {
        if (monitor.inner)
            m_inner->removeMonitor(*monitor.inner);
    }
}

std::optional<GlobalEventMonitor::Handle> WaylandGlobalEvents::addGlobalMonitor(uint64_t mask, Handler handler) {
    const Handle handle = m_next++;
    m_monitors.emplace(handle, Monitor{mask, handler, m_inner->addGlobalMonitor(mask, handler)});
    return handle;
}

void WaylandGlobalEvents::removeMonitor(Handle handle) {
    const auto found = m_monitors.find(handle);
    if (found == m_monitors.end())
        return;
    if (found->second.inner)
        m_inner->removeMonitor(*found->second.inner);
    m_monitors.erase(found);
}

QPointF WaylandGlobalEvents::mouseLocation() const {
    return m_overlay->pointerOnOverlay().value_or(m_inner->mouseLocation());
}

Qt::MouseButtons WaylandGlobalEvents::pressedMouseButtons() const {
    return m_leftButtonDown ? Qt::LeftButton : m_inner->pressedMouseButtons();
}

void WaylandGlobalEvents::overlayEvent(const GlobalEvent &event) {
    if (event.type == GlobalEvent::leftMouseDown)
        m_leftButtonDown = true;
    else if (event.type == GlobalEvent::leftMouseUp || !m_overlay->pointerOnOverlay())
        m_leftButtonDown = false;
    // A handler may remove monitors: the list is copied first.
    std::vector<Handler> handlers;
    for (const auto &[handle, monitor] : m_monitors) {
        if (monitor.mask & GlobalEvent::maskBit(event.type))
            handlers.push_back(monitor.handler);
    }
    for (const Handler &handler : handlers)
        handler(event);
}

}  // namespace Platform

#include "moc_WaylandGlobalEvents.cpp"
