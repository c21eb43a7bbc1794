#pragma once

#include "Platform/Accessibility/WindowOriginSource.h"

#include <memory>

namespace Platform {

class XcbConnection;

// The toplevels of X11 windows (on a Wayland session, XWayland's): a process's mapped toplevel
// windows are the root's children it owns, or the client windows inside a window manager's
// frames at any depth (KWin's frame holds a wrapper that holds the client), and each lies
// where the server says, whatever the manager's frame adds around it (weston's shadows).
// Main thread.
class X11WindowOrigins final : public WindowOriginSource {
public:
    // Without a connection no window is known.
    explicit X11WindowOrigins(std::shared_ptr<XcbConnection> connection);

    std::optional<ToplevelGeometry> toplevelGeometry(pid_t pid, const QString &title) override;

private:
    std::shared_ptr<XcbConnection> m_connection;
};

}  // namespace Platform
