#include "Platform/Screens/AccessibilitySpace.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {

namespace {
const QScreen *primary() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

QRectF primaryGeometry() {
    const QScreen *screen = primary();
    return screen ? QRectF(screen->geometry()) : QRectF();
}
}  // namespace

QPointF accessibilityPoint(QPointF screenPixels) {
    const QScreen *screen = primary();
    return accessibilityPointFromQt(screen ? screenPixels / screen->devicePixelRatio() : screenPixels);
}

QRectF accessibilityRect(const QRectF &screenPixels) {
    const QScreen *screen = primary();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    return QRectF(accessibilityPoint(screenPixels.topLeft()), screenPixels.size() / ratio);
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
