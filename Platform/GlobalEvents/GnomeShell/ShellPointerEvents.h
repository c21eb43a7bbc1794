#pragma once

#include "Platform/GlobalEvents/GlobalEventMonitor.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Platform {

class OverlayPointerEvents;
class ShellExtensionWindows;

// The desktop's input on GNOME Shell's Wayland session: XWayland's, and over a native window in
// front, where XWayland sees no pointer, the pointer as the program's Shell extension tells it,
// asked a few times a second while someone follows its moves, and the left button on the
// overlays where they take the pointer (over underlines), which XWayland's raw input reports to
// the client in front only. Main thread.
class ShellPointerEvents final : public QObject, public GlobalEventMonitor {
public:
    // `nativeInFront`: whether a native Wayland application is in front. `overlay`: the
    // button on the overlays, when they take the pointer.
    ShellPointerEvents(std::shared_ptr<GlobalEventMonitor> xwayland, std::shared_ptr<ShellExtensionWindows> shell,
                       std::function<bool()> nativeInFront, std::shared_ptr<OverlayPointerEvents> overlay = nullptr);
    ~ShellPointerEvents() override;

    std::optional<Handle> addGlobalMonitor(uint64_t mask, Handler handler) override;
    void removeMonitor(Handle handle) override;
    QPointF mouseLocation() const override;
    Qt::MouseButtons pressedMouseButtons() const override;

    // How often the extension is asked while moves are followed over a native window.
    static constexpr int pointerPollsPerSecond = 20;

private:
    void poll();
    void schedulePoll();
    void overlayEvent(const GlobalEvent &event);

    std::shared_ptr<GlobalEventMonitor> m_xwayland;
    std::shared_ptr<ShellExtensionWindows> m_shell;
    std::function<bool()> m_nativeInFront;
    // Those following the pointer's moves, by handle.
    std::map<Handle, Handler> m_moveHandlers;
    std::shared_ptr<OverlayPointerEvents> m_overlay;
    // Those told of the left button, by handle, with their masks.
    std::map<Handle, std::pair<uint64_t, Handler>> m_buttonHandlers;
    bool m_leftButtonDownOnOverlay = false;
    Handle m_nextOwnHandle = Handle(1) << 62;
    std::optional<QPoint> m_lastPointer;
    bool m_pollScheduled = false;
};

}  // namespace Platform
