#include "Platform/Accessibility/X11/X11WindowOrigins.h"

#include "Platform/X11/XcbConnection.h"

#include <vector>

namespace Platform {

namespace {
// The window's children, bottom to top; none when it is gone.
std::vector<xcb_window_t> childWindows(xcb_connection_t *connection, xcb_window_t window) {
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
}

// The mapped ones among the windows, in their order; the requests go out together.
std::vector<xcb_window_t> mappedWindows(xcb_connection_t *connection, const std::vector<xcb_window_t> &windows) {
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const xcb_window_t window : windows)
        cookies.push_back(xcb_get_window_attributes(connection, window));
    std::vector<xcb_window_t> mapped;
    for (std::size_t index = 0; index < windows.size(); ++index) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, cookies[index], nullptr));
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            mapped.push_back(windows[index]);
    }
    return mapped;
}
}  // namespace

X11WindowOrigins::X11WindowOrigins(std::shared_ptr<XcbConnection> connection) : m_connection(std::move(connection)) {}

std::optional<QPoint> X11WindowOrigins::windowOrigin(pid_t pid, const QString &toplevel) {
    if (!m_connection)
        return std::nullopt;
    XcbConnection &x = *m_connection;
    xcb_connection_t *connection = x.connection();
    std::vector<xcb_window_t> owned;
    for (const xcb_window_t top : mappedWindows(connection, childWindows(connection, x.root()))) {
        if (x.processOf(top) == pid) {
            owned.push_back(top);
            continue;
        }
        // A managed window sits in its manager's frame.
        for (const xcb_window_t client : mappedWindows(connection, childWindows(connection, top))) {
            if (x.processOf(client) == pid)
                owned.push_back(client);
        }
    }
    if (owned.empty())
        return std::nullopt;
    xcb_window_t chosen = owned.back();
    for (const xcb_window_t window : owned) {
        const std::optional<QByteArray> title = x.bytes(window, "_NET_WM_NAME");
        if (!toplevel.isEmpty() && title && QString::fromUtf8(*title) == toplevel)
            chosen = window;
    }
    const std::optional<QRectF> frame = x.frameOf(chosen);
    return frame ? std::optional(frame->topLeft().toPoint()) : std::nullopt;
}

}  // namespace Platform
