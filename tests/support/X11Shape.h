#pragma once

#include <QRegion>

#include <xcb/xcb.h>

namespace TestSupport {

// What of the window the X server shows (the shape extension's bounding kind), in the window's
// own pixels; the whole window when it has no shape of its own, empty when the query fails.
QRegion boundingShape(xcb_connection_t *connection, xcb_window_t window);
// Where the window takes the pointer (the input kind), likewise.
QRegion inputShape(xcb_connection_t *connection, xcb_window_t window);

// The root's child that holds the window: the window manager's frame around it, else itself.
xcb_window_t topLevelOf(xcb_connection_t *connection, xcb_window_t window);
// Whether the top-level holding `upper` lies above the one holding `lower` among the root's
// children, whether or not a window manager frames either.
bool isStackedAbove(xcb_connection_t *connection, xcb_window_t upper, xcb_window_t lower);

}  // namespace TestSupport
