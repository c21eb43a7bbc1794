#pragma once

#include <QPointF>
#include <QRectF>

namespace Platform {

// A point or rectangle given in pixels of the X screen, in the space accessibility geometry is
// measured in: divided by the primary screen's device pixel ratio and measured from the primary
// screen's top-left corner. Unchanged without a QGuiApplication.
QPointF accessibilityPoint(QPointF screenPixels);
QRectF accessibilityRect(const QRectF &screenPixels);

}  // namespace Platform
