#pragma once

#include <QObject>

#include <memory>

namespace Platform {

class XcbConnection;

// Keeps the program's shown windows that bypass the window manager above its top-levels. A
// manager that raises a frame (XWayland's, on a click in it) stacks it above every sibling, ours
// too, while the compositor may still draw ours on top: clicks on ours then go to the frame.
// Ours go back on top, in their own order, only when a window that holds a managed client
// (ICCCM's WM_STATE) lies above one of them: another program's unmanaged windows above ours stay
// there, so that two programs that do the same never take turns. Main thread.
class X11OverlayStacking final : public QObject {
public:
    // Watches the root's children from now on, until `owner` goes; null without a connection.
    static X11OverlayStacking *start(std::shared_ptr<XcbConnection> connection, QObject *owner);

private:
    X11OverlayStacking(std::shared_ptr<XcbConnection> connection, QObject *owner);
    // Raises ours when a managed top-level lies above one of them.
    void restack();

    std::shared_ptr<XcbConnection> m_connection;
};

}  // namespace Platform
