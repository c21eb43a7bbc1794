#pragma once

#include <QPointF>
#include <QtGlobal>

#include <optional>

class QScreen;

namespace Platform {

// The X11 RandR output that shows the screen (the output named like QScreen::name()).
// Nothing without an X display or such an output. Main thread.
std::optional<quint32> displayID(const QScreen *screen);

// How far the screen's top-left corner lies from the primary screen's, negated: (−1440, 0) for
// a screen right of a 1440 wide primary. Zero for the primary screen and when there is none.
QPointF offsetFromPrimaryScreen(const QScreen *screen);

}  // namespace Platform
