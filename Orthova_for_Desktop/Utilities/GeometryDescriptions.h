#pragma once

#include <QString>

class QPointF;
class QRectF;
class QSizeF;

namespace Orthova {

// Geometry as log lines write it, every number with one decimal.

// "(10.0, 20.0)"
QString description(const QPointF &point);
// "(100.0, 50.0)": width, height.
QString description(const QSizeF &size);
// "(X: 10.0 ↔︎ 110.0 Y: 20.0 ↔︎ 70.0 S: 100.0×50.0)": both edges of each axis, then the size.
QString logDescription(const QRectF &rect);

}  // namespace Orthova
