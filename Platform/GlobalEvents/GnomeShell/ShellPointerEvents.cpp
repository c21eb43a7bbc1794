#include "Platform/GlobalEvents/GnomeShell/ShellPointerEvents.h"

#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/OverlayWindows/OverlayPointerEvents.h"
#include "Platform/Tasks/TaskClock.h"

#include <chrono>

namespace Platform {

namespace {
constexpr uint64_t moveMask =
    GlobalEvent::maskBit(GlobalEvent::mouseMoved) | GlobalEvent::maskBit(GlobalEvent::leftMouseDragged);
constexpr uint64_t buttonMask =
    GlobalEvent::maskBit(GlobalEvent::leftMouseDown) | GlobalEvent::maskBit(GlobalEvent::leftMouseUp);
}  // namespace

ShellPointerEvents::ShellPointerEvents(std::shared_ptr<GlobalEventMonitor> xwayland,
                                       std::shared_ptr<ShellExtensionWindows> shell,
                                       std::function<bool()> nativeInFront,
                                       std::shared_ptr<OverlayPointerEvents> overlay)
    : m_xwayland(std::move(xwayland)),
      m_shell(std::move(shell)),
      m_nativeInFront(std::move(nativeInFront)),
      m_overlay(std::move(overlay)) {
    if (m_overlay)
        connect(m_overlay.get(), &OverlayPointerEvents::pointerEvent, this,
                [this](const GlobalEvent &event) { overlayEvent(event); });
}

ShellPointerEvents::~ShellPointerEvents() = default;

std::optional<GlobalEventMonitor::Handle> ShellPointerEvents::addGlobalMonitor(uint64_t mask, Handler handler) {
    std::optional<Handle> handle = m_xwayland->addGlobalMonitor(mask, handler);
    const bool buttons = m_overlay && (mask & buttonMask);
    if (!(mask & moveMask) && !buttons)
        return handle;
    if (!handle)
        handle = m_nextOwnHandle++;
    if (buttons)
        m_buttonHandlers.insert_or_assign(*handle, std::pair(mask, handler));
    if (mask & moveMask) {
        m_moveHandlers.insert_or_assign(*handle, std::move(handler));
        schedulePoll();
    }
    return handle;
}

void ShellPointerEvents::removeMonitor(Handle handle) {
    m_moveHandlers.erase(handle);
    m_buttonHandlers.erase(handle);
    m_xwayland->removeMonitor(handle);
}

Qt::MouseButtons ShellPointerEvents::pressedMouseButtons() const {
    return m_leftButtonDownOnOverlay ? Qt::LeftButton : m_xwayland->pressedMouseButtons();
}

void ShellPointerEvents::overlayEvent(const GlobalEvent &event) {
    m_leftButtonDownOnOverlay = event.type == GlobalEvent::leftMouseDown;
    // A handler may stop listening while it is told.
    std::vector<Handler> handlers;
    for (const auto &[handle, listener] : m_buttonHandlers) {
        if (listener.first & GlobalEvent::maskBit(event.type))
            handlers.push_back(listener.second);
    }
    for (const Handler &handler : handlers)
        handler(event);
}

QPointF ShellPointerEvents::mouseLocation() const {
    // XWayland's pointer stays where it left XWayland's windows.
    if (m_nativeInFront())
        if (const std::optional<QPoint> pointer = m_shell->pointer())
            return QPointF(*pointer);
    return m_xwayland->mouseLocation();
}

void ShellPointerEvents::schedulePoll() {
    if (m_pollScheduled || m_moveHandlers.empty())
        return;
    m_pollScheduled = true;
    TaskClock::shared()->schedule(std::chrono::milliseconds(1000 / pointerPollsPerSecond), this, [this] {
        m_pollScheduled = false;
        // Nobody may follow the moves any more.
        if (m_moveHandlers.empty())
            return;
        poll();
        schedulePoll();
    });
}

void ShellPointerEvents::poll() {
    if (!m_nativeInFront()) {
        m_lastPointer.reset();
        return;
    }
    const std::optional<QPoint> pointer = m_shell->pointer();
    if (!pointer || pointer == m_lastPointer)
        return;
    m_lastPointer = pointer;
    GlobalEvent moved;
    moved.type = GlobalEvent::mouseMoved;
    moved.location = QPointF(*pointer);
    // A handler may stop following while it is told.
    const std::map<Handle, Handler> handlers = m_moveHandlers;
    for (const auto &[handle, handler] : handlers)
        handler(moved);
}

}  // namespace Platform
