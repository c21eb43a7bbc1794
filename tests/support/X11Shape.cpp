#include "support/X11Shape.h"

#include <xcb/shape.h>

#include <cstdlib>
#include <memory>

namespace TestSupport {

QRegion boundingShape(xcb_connection_t *connection, xcb_window_t window) {
    const std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> reply(
        xcb_shape_get_rectangles_reply(connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING),
                                       nullptr),
        &std::free);
    QRegion region;
    if (!reply)
        return region;
    const xcb_rectangle_t *rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int index = 0; index < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++index)
        region += QRect(rectangles[index].x, rectangles[index].y, rectangles[index].width, rectangles[index].height);
    return region;
}

}  // namespace TestSupport
