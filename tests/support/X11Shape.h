#pragma once

#include <QRegion>

#include <xcb/xcb.h>

namespace TestSupport {

// What of the window the X server shows (the shape extension's bounding kind), in the window's
// own pixels; the whole window when it has no shape of its own, empty when the query fails.
QRegion boundingShape(xcb_connection_t *connection, xcb_window_t window);

}  // namespace TestSupport
