#include "Platform/Screens/ScreenWithMouse.h"

#include "Platform/GlobalEvents/GlobalEventMonitor.h"

#include <QGuiApplication>
#include <QScreen>

namespace Platform {

QScreen *screenWithMouse() { return screenWithMouse(QGuiApplication::screens()); }

QScreen *screenWithMouse(const QList<QScreen *> &screens) {
    const QPointF mouse = GlobalEventMonitor::shared()->mouseLocation();
    for (QScreen *screen : screens) {
        const QRectF frame = screen->geometry();
        // Half-open, so a point on the border between two screens belongs to one of them.
        if (mouse.x() >= frame.left() && mouse.x() < frame.left() + frame.width() && mouse.y() >= frame.top() &&
            mouse.y() < frame.top() + frame.height())
            return screen;
    }
    return nullptr;
}

}  // namespace Platform
