#include "Platform/Screens/ScreenWithMouse.h"

#include "Platform/GlobalEvents/GlobalEventMonitor.h"

namespace Platform {

std::optional<ScreenDescription> screenDescriptionWithMouse() {
    const QPointF mouse = GlobalEventMonitor::shared()->mouseLocation();
    for (const ScreenDescription &screen : ScreenSource::shared()->screens()) {
        const QRectF frame = screen.geometry;
        // Half-open, so a point on the border between two screens belongs to one of them.
        if (mouse.x() >= frame.left() && mouse.x() < frame.left() + frame.width() && mouse.y() >= frame.top() &&
            mouse.y() < frame.top() + frame.height())
            return screen;
    }
    return std::nullopt;
}

QScreen *screenWithMouse() {
    const auto screen = screenDescriptionWithMouse();
    return screen ? screen->screen.data() : nullptr;
}

}  // namespace Platform
