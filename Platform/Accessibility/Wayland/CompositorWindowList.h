#pragma once

#include "Platform/Accessibility/Wayland/CompositorWindows.h"
#include "Platform/Accessibility/WindowOriginSource.h"

#include <QObject>
#include <QRectF>
#include <QString>

#include <sys/types.h>

#include <optional>
#include <vector>

namespace Platform {

// Every toplevel of a compositor that tells where its windows lie, native and XWayland's alike
// (sway's IPC, our KWin script): the origins, the window in front and the windows' moves. What
// the session's workspace, accessibility and paste follow. Main thread.
class CompositorWindowList : public QObject, public WindowOriginSource {
    Q_OBJECT
public:
    // The windows as last known.
    virtual const std::vector<CompositorWindow> &windows() const = 0;
    std::optional<CompositorWindow> focusedWindow() const { return focusedCompositorWindow(windows()); }
    // Brings the process's window to the front; whether the compositor took the request.
    virtual bool focusProcess(pid_t pid) = 0;
    // Learns the windows now where they are read rather than told; whether the compositor
    // answered.
    virtual bool refresh() = 0;

Q_SIGNALS:
    // "AXWindowMoved", "AXWindowResized" or "AXWindowMiniaturized" about a window of `pid`
    // titled `title`, with its geometry after the change.
    void noticed(int pid, const QString &title, const QString &notification, QRectF geometry);
    // Another window (or none) is in front now.
    void focusChanged(std::optional<Platform::CompositorWindow> window);
};

}  // namespace Platform
