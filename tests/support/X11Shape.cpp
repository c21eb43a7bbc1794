#include "support/X11Shape.h"

#include <xcb/shape.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace TestSupport {

namespace {

using Tree = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>;

Tree treeOf(xcb_connection_t *connection, xcb_window_t window) {
    return Tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &std::free);
}

QRegion shape(xcb_connection_t *connection, xcb_window_t window, xcb_shape_kind_t kind) {
    const std::unique_ptr<xcb_shape_get_rectangles_reply_t, decltype(&std::free)> reply(
        xcb_shape_get_rectangles_reply(connection, xcb_shape_get_rectangles(connection, window, kind), nullptr),
        &std::free);
    QRegion region;
    if (!reply)
        return region;
    const xcb_rectangle_t *rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int index = 0; index < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++index)
        region += QRect(rectangles[index].x, rectangles[index].y, rectangles[index].width, rectangles[index].height);
    return region;
}

}  // namespace

QRegion boundingShape(xcb_connection_t *connection, xcb_window_t window) {
    return shape(connection, window, XCB_SHAPE_SK_BOUNDING);
}

QRegion inputShape(xcb_connection_t *connection, xcb_window_t window) {
    return shape(connection, window, XCB_SHAPE_SK_INPUT);
}

xcb_window_t topLevelOf(xcb_connection_t *connection, xcb_window_t window) {
    for (Tree tree = treeOf(connection, window); tree && tree->parent != tree->root; tree = treeOf(connection, window))
        window = tree->parent;
    return window;
}

bool isStackedAbove(xcb_connection_t *connection, xcb_window_t upper, xcb_window_t lower) {
    const xcb_window_t upperTop = topLevelOf(connection, upper);
    const xcb_window_t lowerTop = topLevelOf(connection, lower);
    const Tree tree = treeOf(connection, upperTop);
    const Tree rootTree = tree ? treeOf(connection, tree->root) : Tree(nullptr, &std::free);
    if (!rootTree)
        return false;
    // Bottom to top.
    const xcb_window_t *children = xcb_query_tree_children(rootTree.get());
    const xcb_window_t *end = children + xcb_query_tree_children_length(rootTree.get());
    const xcb_window_t *upperAt = std::find(children, end, upperTop);
    const xcb_window_t *lowerAt = std::find(children, end, lowerTop);
    return upperAt != end && lowerAt != end && upperAt > lowerAt;
}

}  // namespace TestSupport
