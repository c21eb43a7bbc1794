#pragma once

#include <xcb/xcb.h>

namespace Platform {

// Whether a window on the path from root down to the deepest window under the pointer is one
// of this process's Qt windows (QueryPointer at each level). Windows with an empty input shape,
// as the underlines, are not under the pointer on X11; where XWayland reports them so, they do
// not count: a click through one is the host's.
bool isPointerOverOwnWindow(xcb_connection_t *connection, xcb_window_t root);

}  // namespace Platform
