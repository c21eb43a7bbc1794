#include "Platform/Accessibility/X11/X11WindowOrigins.h"

#include "Platform/X11/XcbConnection.h"

#include <vector>

namespace Platform {

namespace {
// Frames nest no deeper than a frame, a wrapper and the client.
constexpr int deepestClient = 4;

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

// Whether the window manager marked the window as a client it manages (ICCCM's WM_STATE).
bool isClient(XcbConnection &x, xcb_window_t window) {
    return x.numbers(window, "WM_STATE", x.atom("WM_STATE")).has_value();
}

// The client window inside a top-level frame: the first mapped window below it, level by level,
// that carries WM_STATE.
std::optional<xcb_window_t> clientInside(XcbConnection &x, xcb_window_t frame) {
    std::vector<xcb_window_t> level{frame};
    for (int depth = 1; depth <= deepestClient && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (const xcb_window_t window : level) {
            for (const xcb_window_t child : mappedWindows(x.connection(), childWindows(x.connection(), window))) {
                if (isClient(x, child))
                    return child;
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return std::nullopt;
}

// Where the toolkit draws shadows inside its window (left, right, top, bottom).
QMarginsF shadowMargins(XcbConnection &x, xcb_window_t window) {
    const std::optional<std::vector<uint32_t>> extents = x.numbers(window, "_GTK_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    if (!extents || extents->size() != 4)
        return {};
    const std::vector<uint32_t> &values = *extents;
    return {double(values[0]), double(values[2]), double(values[1]), double(values[3])};
}
}  // namespace

X11WindowOrigins::X11WindowOrigins(std::shared_ptr<XcbConnection> connection) : m_connection(std::move(connection)) {}

std::optional<ToplevelGeometry> X11WindowOrigins::toplevelGeometry(pid_t pid, const QString &title) {
    if (!m_connection)
        return std::nullopt;
    XcbConnection &x = *m_connection;
    std::vector<xcb_window_t> owned;
    for (const xcb_window_t top : mappedWindows(x.connection(), childWindows(x.connection(), x.root()))) {
        // An override-redirect window, or a client no manager framed, is the root's own child.
        if (x.processOf(top) == pid) {
            owned.push_back(top);
            continue;
        }
        if (const std::optional<xcb_window_t> client = clientInside(x, top); client && x.processOf(*client) == pid)
            owned.push_back(*client);
    }
    if (owned.empty())
        return std::nullopt;
    xcb_window_t chosen = owned.back();
    for (const xcb_window_t window : owned) {
        const std::optional<QByteArray> name = x.bytes(window, "_NET_WM_NAME");
        if (!title.isEmpty() && name && QString::fromUtf8(*name) == title)
            chosen = window;
    }
    const std::optional<QRectF> client = x.frameOf(chosen);
    if (!client)
        return std::nullopt;
    return x11ToplevelGeometry(*client, shadowMargins(x, chosen));
}

}  // namespace Platform
