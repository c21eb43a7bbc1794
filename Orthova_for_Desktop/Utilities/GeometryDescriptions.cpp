#include "Orthova_for_Desktop/Utilities/GeometryDescriptions.h"

#include "Platform/ValueCoding/FixedPoint.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace Orthova {

namespace {
// printf's rounding, as the log format specifies "%.1f" (1.25 gives 1.2).
QString number(qreal value) { return Platform::fixedPoint(value, 1); }
}  // namespace

QString description(const QPointF &point) {
    return QStringLiteral("(%1, %2)").arg(number(point.x()), number(point.y()));
}

QString description(const QSizeF &size) {
    return QStringLiteral("(%1, %2)").arg(number(size.width()), number(size.height()));
}

QString logDescription(const QRectF &rect) {
    // The arrow is "↔" asked for in text presentation (U+FE0E), between blanks.
    return QStringLiteral(u"(X: %1 \u2194\uFE0E %2 Y: %3 \u2194\uFE0E %4 S: %5\u00D7%6)")
        .arg(number(rect.left()), number(rect.right()), number(rect.top()), number(rect.bottom()), number(rect.width()),
             number(rect.height()));
}

}  // namespace Orthova
