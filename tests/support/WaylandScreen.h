#pragma once

#include <QImage>
#include <QString>

namespace TestSupport {

// The outputs of the wlroots compositor at WAYLAND_DISPLAY `display` as grim grabs them
// (screencopy); a null image when it cannot.
QImage grabWaylandScreen(const QString &display);

}  // namespace TestSupport
