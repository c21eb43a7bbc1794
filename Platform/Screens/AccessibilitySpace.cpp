#include "Platform/Screens/AccessibilitySpace.h"

#include "Platform/Screens/ScreenSource.h"

namespace Platform {

namespace {
QRectF primaryGeometry() { return ScreenSource::shared()->primaryGeometry(); }

qreal primaryPixelRatio() {
    const auto primary = ScreenSource::shared()->primary();
    return primary ? primary->devicePixelRatio : 1;
}
}  // namespace

QPointF accessibilityPoint(QPointF screenPixels) {
    return accessibilityPointFromQt(screenPixels / primaryPixelRatio());
}

QRectF accessibilityRect(const QRectF &screenPixels) {
    const qreal ratio = primaryPixelRatio();
    return QRectF(accessibilityPointFromQt(screenPixels.topLeft() / ratio), screenPixels.size() / ratio);
}

QPointF accessibilityPointFromQt(QPointF qtGlobal) { return qtGlobal - primaryGeometry().topLeft(); }

QRectF accessibilityRectFromQt(const QRectF &qtGlobal) {
    return QRectF(accessibilityPointFromQt(qtGlobal.topLeft()), qtGlobal.size());
}

QPointF qtPointFromAccessibility(QPointF accessibility) { return accessibility + primaryGeometry().topLeft(); }

QRectF qtRectFromAccessibility(const QRectF &accessibility) {
    return QRectF(qtPointFromAccessibility(accessibility.topLeft()), accessibility.size());
}

QPointF globalPointFromQt(QPointF qtGlobal) {
    const QRectF primary = primaryGeometry();
    return QPointF(qtGlobal.x() - primary.x(), primary.y() + primary.height() - qtGlobal.y());
}

QRectF globalRectFromQt(const QRectF &qtGlobal) {
    const QPointF topLeft = globalPointFromQt(qtGlobal.topLeft());
    return QRectF(topLeft.x(), topLeft.y() - qtGlobal.height(), qtGlobal.width(), qtGlobal.height());
}

}  // namespace Platform
