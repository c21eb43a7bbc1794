#include "Platform/GlobalEvents/X11/OwnWindows.h"

#include <QGuiApplication>
#include <QSet>
#include <QWindow>

#include <cstdlib>
#include <memory>

namespace Platform {

bool isPointerOverOwnWindow(xcb_connection_t *connection, xcb_window_t root) {
    QSet<xcb_window_t> own;
    for (const QWindow *window : QGuiApplication::allWindows())
        if (window->handle())
            own.insert(xcb_window_t(window->winId()));
    xcb_window_t window = root;
    while (window != XCB_NONE) {
        if (own.contains(window))
            return true;
        const std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, window), nullptr), &std::free);
        window = pointer ? pointer->child : XCB_NONE;
    }
    return false;
}

}  // namespace Platform
