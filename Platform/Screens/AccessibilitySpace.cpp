#include "Platform/Screens/AccessibilitySpace.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {

namespace {
const QScreen *primary() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}
}  // namespace

QPointF accessibilityPoint(QPointF screenPixels) {
    const QScreen *screen = primary();
    if (!screen)
        return screenPixels;
    return screenPixels / screen->devicePixelRatio() - QPointF(screen->geometry().topLeft());
}

QRectF accessibilityRect(const QRectF &screenPixels) {
    const QScreen *screen = primary();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1;
    return QRectF(accessibilityPoint(screenPixels.topLeft()), screenPixels.size() / ratio);
}

}  // namespace Platform
