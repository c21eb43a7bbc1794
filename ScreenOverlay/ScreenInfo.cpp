#include "ScreenOverlay/ScreenInfo.h"

#include "Platform/Screens/AccessibilitySpace.h"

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

ScreenInfo ScreenInfo::of(const Platform::ScreenDescription &screen) {
    return withFrame(Platform::globalRectFromQt(screen.geometry), screen.isPrimary, screen.id);
}

CSM::CoordinateSystem accessibilitySpace() {
    return {QPointF(0, Platform::ScreenSource::shared()->primaryGeometry().height()),
            CSM::CoordinateSystem::YAxis::down};
}

QRectF qtRectFromGlobal(const QRectF &global) {
    return Platform::qtRectFromAccessibility(
        CSM::convertedRect(global, CSM::CoordinateSystem::global, accessibilitySpace()));
}

}  // namespace ScreenOverlay
