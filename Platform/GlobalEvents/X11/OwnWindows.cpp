#include "Platform/GlobalEvents/X11/OwnWindows.h"

#include <QGuiApplication>
#include <QSet>
#include <QWindow>

#include <xcb/shape.h>

#include <cstdlib>
#include <memory>

namespace Platform {

namespace {
// Whether the window takes no pointer input at all (an empty input shape).
bool letsEveryClickThrough(xcb_connection_t *connection, xcb_window_t window) {
    const std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> shape(
        xcb_shape_get_rectangles_reply(connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_INPUT),
                                       nullptr),
        &std::free);
    return shape && xcb_shape_get_rectangles_rectangles_length(shape.get()) == 0;
}
}  // namespace

bool isPointerOverOwnWindow(xcb_connection_t *connection, xcb_window_t root) {
    QSet<xcb_window_t> own;
    for (const QWindow *window : QGuiApplication::allWindows())
        if (window->handle())
            own.insert(xcb_window_t(window->winId()));
    xcb_window_t window = root;
    while (window != XCB_NONE) {
        // XWayland on sway and KWin puts the pointer on an input-transparent window all the same
        // (it picks within the Wayland surface under the pointer): the click is still the host's.
        if (own.contains(window))
            return !letsEveryClickThrough(connection, window);
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr), &std::free);
        window = pointer ? pointer->child : XCB_NONE;
    }
    return false;
}

}  // namespace Platform
