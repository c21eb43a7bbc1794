#include "Platform/OverlayWindows/X11/X11OverlayStacking.h"

#include "Platform/X11/XcbConnection.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

// Our shown windows that bypass the window manager.
std::vector<xcb_window_t> ourUnmanagedWindows() {
    std::vector<xcb_window_t> windows;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle() && window->isVisible() && window->flags().testFlag(Qt::X11BypassWindowManagerHint))
            windows.push_back(xcb_window_t(window->winId()));
    }
    return windows;
}

}  // namespace

X11OverlayStacking *X11OverlayStacking::start(std::shared_ptr<XcbConnection> connection, QObject *owner) {
    if (!connection)
        return nullptr;
    return new X11OverlayStacking(std::move(connection), owner);
}

X11OverlayStacking::X11OverlayStacking(std::shared_ptr<XcbConnection> connection, QObject *owner)
    : QObject(owner), m_connection(std::move(connection)) {
    connect(m_connection.get(), &XcbConnection::childrenRestacked, this, [this](quint32 parent) {
        if (parent == m_connection->root())
            restack();
    });
    m_connection->watch(m_connection->root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

void X11OverlayStacking::restack() {
    const std::vector<xcb_window_t> ours = ourUnmanagedWindows();
    if (ours.empty())
        return;
    const auto isOurs = [&ours](xcb_window_t window) { return std::ranges::count(ours, window) > 0; };
    const std::vector<xcb_window_t> stack = m_connection->mappedChildren(m_connection->root());
    const auto lowestOfOurs = std::ranges::find_if(stack, isOurs);
    const bool covered = std::any_of(lowestOfOurs, stack.end(), [&](xcb_window_t window) {
        return !isOurs(window) && m_connection->clientInside(window).has_value();
    });
    if (!covered)
        return;
    // Bottom to top, each onto the top: they keep their order among themselves.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    for (const xcb_window_t window : stack) {
        if (isOurs(window))
            xcb_configure_window(m_connection->connection(), window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    m_connection->flush();
}

}  // namespace Platform
