#pragma once

#include <QRegion>

class QWidget;

namespace ScreenOverlay {

// What the window's widgets paint inside areas, in the window's coordinates: the pixels with at
// least half their alpha, so anti-aliased edges stay whole and faint shadows fall out. It is all a
// window can show without a compositing manager, where the clear rest would paint black. Renders
// only the areas, at one pixel per logical pixel. Main thread.
QRegion paintedRegion(QWidget &window, const QRegion &areas);

}  // namespace ScreenOverlay
