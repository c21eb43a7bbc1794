#include "Platform/WindowList/ScreenRectangles.h"

#include "Platform/Screens/ScreenSource.h"

#include <algorithm>

namespace Platform {

QRectF flippedForPrimaryScreen(const QRectF &rect) {
    const auto primary = ScreenSource::shared()->primary();
    const qreal y = primary ? primary->geometry.height() - rect.y() - rect.height() : rect.y() - rect.height();
    return QRectF(rect.x(), y, rect.width(), rect.height());
}

std::optional<QPointF> bottomLeftOfNonEmpty(const QList<QRectF> &rects) {
    std::optional<QPointF> corner;
    for (const QRectF &given : rects) {
        if (given.width() == 0 || given.height() == 0)
            continue;
        const QRectF rect = given.normalized();
        corner = corner ? QPointF(std::min(corner->x(), rect.left()), std::max(corner->y(), rect.bottom()))
                        : QPointF(rect.left(), rect.bottom());
    }
    return corner;
}

}  // namespace Platform
