#include "Platform/Accessibility/X11/X11WindowOrigins.h"

#include "Platform/X11/XcbConnection.h"

namespace Platform {

namespace {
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
    for (const xcb_window_t top : x.mappedChildren(x.root())) {
        // An override-redirect window, or a client no manager framed, is the root's own child.
        if (x.processOf(top) == pid) {
            owned.push_back(top);
            continue;
        }
        if (const std::optional<xcb_window_t> client = x.clientInside(top); client && x.processOf(*client) == pid)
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
