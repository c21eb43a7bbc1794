#include "ScreenOverlay/ScreenInfo.h"

#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/ScreenExtensions.h"

#include <QGuiApplication>
#include <QScreen>

namespace ScreenOverlay {

ScreenInfo ScreenInfo::withFrame(const QRectF &globalFrame, bool isPrimary, quint32 id) {
    using CSM::CoordinateSystem;
    return {
        id,
        {globalFrame, CoordinateSystem::global},
        isPrimary,
        {globalFrame.topLeft(), CoordinateSystem::YAxis::up},
        {QPointF(globalFrame.x(), globalFrame.y() + globalFrame.height()), CoordinateSystem::YAxis::down},
    };
}

std::optional<ScreenInfo> ScreenInfo::of(const QScreen *screen) {
    if (!screen)
        return std::nullopt;
    return withFrame(Platform::globalRectFromQt(screen->geometry()), screen == QGuiApplication::primaryScreen(),
                     Platform::displayID(screen).value_or(0));
}

CSM::CoordinateSystem accessibilitySpace() {
    const QScreen *primary = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return {QPointF(0, primary ? primary->geometry().height() : 0), CSM::CoordinateSystem::YAxis::down};
}

}  // namespace ScreenOverlay
