#pragma once

#include <QPoint>

#include <xcb/xcb.h>

namespace TestSupport {

// A left click at a point of the root, as the user's (XTEST): the server gives it to whatever
// window takes input there. Returns once the server has the click.
void clickThroughXTest(xcb_connection_t *connection, QPoint at);

}  // namespace TestSupport
