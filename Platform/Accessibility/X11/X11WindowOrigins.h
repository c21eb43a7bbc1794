#pragma once

#include "Platform/Accessibility/WindowOriginSource.h"

#include <memory>

namespace Platform {

class XcbConnection;

// The origins of X11 windows (on a Wayland session, XWayland's): a process's mapped toplevel
// windows are the root's children it owns, or the children of a window manager's frames, and
// each lies where the server says. Main thread.
class X11WindowOrigins final : public WindowOriginSource {
public:
    // Without a connection no window is known.
    explicit X11WindowOrigins(std::shared_ptr<XcbConnection> connection);

    std::optional<QPoint> windowOrigin(pid_t pid, const QString &toplevel) override;

private:
    std::shared_ptr<XcbConnection> m_connection;
};

}  // namespace Platform
