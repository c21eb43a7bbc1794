#pragma once

#include "Platform/GlobalEvents/GlobalEventMonitor.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace Platform {

class ShellExtensionWindows;

// The desktop's input on GNOME Shell's Wayland session: XWayland's, and over a native window in
// front, where XWayland sees no pointer, the pointer as the program's Shell extension tells it,
// asked a few times a second while someone follows its moves. Main thread.
class ShellPointerEvents final : public QObject, public GlobalEventMonitor {
public:
    // `nativeInFront`: whether a native Wayland application is in front.
    ShellPointerEvents(std::shared_ptr<GlobalEventMonitor> xwayland, std::shared_ptr<ShellExtensionWindows> shell,
                       std::function<bool()> nativeInFront);
    ~ShellPointerEvents() override;

    std::optional<Handle> addGlobalMonitor(uint64_t mask, Handler handler) override;
    void removeMonitor(Handle handle) override;
    QPointF mouseLocation() const override;
    Qt::MouseButtons pressedMouseButtons() const override { return m_xwayland->pressedMouseButtons(); }

    // How often the extension is asked while moves are followed over a native window.
    static constexpr int pointerPollsPerSecond = 20;

private:
    void poll();
    void schedulePoll();

    std::shared_ptr<GlobalEventMonitor> m_xwayland;
    std::shared_ptr<ShellExtensionWindows> m_shell;
    std::function<bool()> m_nativeInFront;
    // Those following the pointer's moves, by handle.
    std::map<Handle, Handler> m_moveHandlers;
    Handle m_nextOwnHandle = Handle(1) << 62;
    std::optional<QPoint> m_lastPointer;
    bool m_pollScheduled = false;
};

}  // namespace Platform
